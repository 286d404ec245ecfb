#pragma once
// Calls that must wait for the handler now running to return, yet run before
// the next key or click reaches the program: a focus handling that Qt would
// otherwise run inside setFocus(), a move of the focus that a key handler
// asks for. A queued call alone is not enough: on a busy machine the window
// system hands over every click and key that arrived meanwhile before the
// queued call runs, and they would reach the control left behind.
#include <QObject>
#include <functional>

namespace vopal {

// Runs `call` once the handler now running has returned, and in any case
// before the next key, click or wheel turn from the window system reaches the
// program: a list field's focus handling run after the next click would
// store its engine into the mark or train number clicked meanwhile. The call
// is dropped if `context` is gone by then.
void runAfterHandler(QObject *context, std::function<void()> call);

// The handling of an event by a control of the window of `context` is over
// (a key has had its effect in the box it was pressed in): the calls of that
// window that wait run now, so that no event queued behind it, from the
// window system or posted by the program, reaches the program before them.
void runAfterHandlerNow(QObject *context);

} // namespace vopal
