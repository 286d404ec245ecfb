#pragma once
// A key held down through the X server while the cores are kept busy, and
// what it did: the question windows (message and input boxes) it opened, the
// one still open once the key was released and what that one held.
#include "support/busycores.h"
#include "support/xinput.h"
#include "support/xsession.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <optional>

namespace vopal::test {

inline bool isQuestion(const QObject *o)
{
    return o->inherits("QMessageBox") || o->inherits("QInputDialog");
}

inline QString questionText(const QWidget *box)
{
    if (const auto *m = qobject_cast<const QMessageBox *>(box))
        return m->text();
    if (const auto *in = qobject_cast<const QInputDialog *>(box))
        return in->labelText();
    return QString();
}

// Counts the message and input boxes shown, and keeps the other windows
// shown (menus and tooltips aside).
class QuestionCount : public QObject {
public:
    QuestionCount() { QCoreApplication::instance()->installEventFilter(this); }
    ~QuestionCount() override { QCoreApplication::instance()->removeEventFilter(this); }
    int shown = 0;
    QList<QPointer<QWidget>> others;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::Show || !o->isWidgetType() || !static_cast<QWidget *>(o)->isWindow())
            return false;
        auto *w = static_cast<QWidget *>(o);
        if (isQuestion(o))
            ++shown;
        else if (w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip && !others.contains(w))
            others.append(w);
        return false;
    }
};

// What a key held through the X server did.
struct Held {
    bool sent = false;       // xdotool held it, and the program had its release
    int repeats = 0;         // the presses beyond the first that reached the program
    int questions = 0;       // message and input boxes shown meanwhile
    QString open;            // the text of the box still open once the key was up
    QString typed;           // what the line of that box held
    QStringList others;      // the other windows shown meanwhile (object names)
    std::map<xcb_window_t, int> pressesPerWindow;   // the X window each press was sent to

    int pressesOn(WId window) const
    {
        const auto it = pressesPerWindow.find(xcb_window_t(window));
        return it == pressesPerWindow.end() ? 0 : it->second;
    }
};

// Holds the key down 1.5 s through the X server, the cores kept busy
// meanwhile; the program takes the key as the server sends it, or late
// (KeyHold::Turn). Once the program has had its release (and `handedBack`
// holds, where keys come late), the other windows shown meanwhile and still
// up are closed, and `answer` is given the message or input box then open
// (null when none), and closes it.
inline Held hold(const QString &key, const std::function<void(QDialog *)> &answer = nullptr,
                 const std::function<bool()> &handedBack = nullptr, KeyHold::Turn turn = KeyHold::Turn::AtOnce)
{
    Held h;
    QuestionCount questions;
    KeyHold k(key, turn);
    std::optional<BusyCores> busy(std::in_place, BusyCores::allowed());
    bool done = false;
    // A key that never comes back leaves no window waiting for ever: the
    // windows are closed after a while all the same, and the hold fails.
    QElapsedTimer since;
    since.start();
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (done || ((!k.over() || (handedBack && !handedBack())) && since.elapsed() < 60000))
            return;
        // A window the key opened over the question: closed first, and the
        // question (or what it stands over) is looked at once its own window
        // is back.
        for (const QPointer<QWidget> &w : std::as_const(questions.others)) {
            if (w && w->isVisible() && w == QApplication::activeModalWidget()) {
                if (auto *d = qobject_cast<QDialog *>(w.data()))
                    d->reject();
                else
                    w->close();
                return;
            }
        }
        done = true;
        busy.reset();
        auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (box && !isQuestion(box))
            box = nullptr;
        if (box) {
            h.open = questionText(box);
            if (auto *in = qobject_cast<QInputDialog *>(box))
                h.typed = in->textValue();
        }
        if (answer)
            answer(box);
        else if (box)
            box->done(QDialog::Rejected);
    });
    watch.start(20);
    k.start();
    static_cast<void>(QTest::qWaitFor([&] { return done; }, 90000));
    h.sent = k.over() && !k.failed() && (!handedBack || handedBack());
    h.repeats = k.presses() - 1;
    h.questions = questions.shown;
    for (const QPointer<QWidget> &w : std::as_const(questions.others))
        h.others << (w ? w->objectName() : QStringLiteral("(closed)"));
    h.pressesPerWindow = k.pressesPerWindow();
    return h;
}

// Waits until the widget has the keyboard in a window active for the
// program and the window manager.
inline bool keyboardOn(QWidget *w)
{
    return waitUntilActiveForBoth(w->window()) && QTest::qWaitFor([w] { return w->hasFocus(); }, 30000);
}

} // namespace vopal::test
