#pragma once
// Where a window stands on its screen with the frame that the window manager
// puts around it (title bar and borders).
#include <QMargins>
#include <QRect>
#include <QSize>

class QScreen;
class QWidget;

namespace vopal {

// The screen a window opens on (the primary one where Qt knows of none).
QScreen *screenOf(const QWidget *window);

// The frame that the window manager puts around a window (title bar and
// borders): the window's own once it has been on screen with it, otherwise that of
// another framed window of the program on screen, otherwise a generous guess.
QMargins expectedFrame(const QWidget *window);

// The largest size the inside of a window may take so that the window fits
// the free area of its screen with its frame.
QSize roomOnScreen(const QWidget *window);

// Moves a window so that the top-left corner of its frame stands at the
// point; the window keeps its size.
void moveFrameTo(QWidget *window, const QPoint &corner);

// Moves a window, by its frame, so that the frame is centred on the given
// rectangle as far as the free area of its screen allows: never with its
// title bar or its left edge off the screen (a window taller than the screen
// stands at the top). The window keeps its size. Gives the frame's corner.
QPoint placeFrameOver(QWidget *window, const QRect &over);

} // namespace vopal
