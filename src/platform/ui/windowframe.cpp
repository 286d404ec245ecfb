#include "windowframe.h"

#include <QApplication>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <optional>

namespace vopal {

namespace {

bool frameless(const QWidget *w)
{
    const Qt::WindowType type = w->windowType();
    return (w->windowFlags() & Qt::FramelessWindowHint) || type == Qt::Popup || type == Qt::ToolTip
        || type == Qt::SplashScreen;
}

// The frame around a window as the window manager reported it (none before
// the window has been on screen).
QMargins frameReported(const QWidget *w)
{
    const QRect outer = w->frameGeometry();
    const QRect inner = w->geometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom());
}

// A frame as a window manager draws it: a title bar and thin borders. Just
// after a window showed, the window system may report the frame from the
// window manager's own frame window before it took the window's size (down
// to a single pixel), which gives no frame at all.
bool plausible(const QMargins &m)
{
    return m.top() > 0 && m.top() < 80 && m.left() >= 0 && m.left() < 40 && m.right() >= 0 && m.right() < 40
        && m.bottom() >= 0 && m.bottom() < 40;
}

// The frame around the window as the window manager draws it: its own once
// it has been on screen with it, otherwise that of another framed window of
// the program on screen (the window manager frames them alike); none where
// nothing tells it.
std::optional<QMargins> knownFrame(const QWidget *window)
{
    if (frameless(window))
        return QMargins();
    const QMargins own = frameReported(window);
    if (plausible(own))
        return own;
    for (QWidget *other : QApplication::topLevelWidgets()) {
        if (other == window || !other->isVisible() || frameless(other))
            continue;
        const QMargins m = frameReported(other);
        if (plausible(m))
            return m;
    }
    return std::nullopt;
}

} // namespace

QScreen *screenOf(const QWidget *w)
{
    QScreen *s = w->screen();
    return s ? s : QGuiApplication::primaryScreen();
}

QMargins expectedFrame(const QWidget *window)
{
    // Nothing framed on screen yet: rather too much than too little, so that
    // the window is never pushed off the screen.
    return knownFrame(window).value_or(QMargins(8, 40, 8, 8));
}

QSize roomOnScreen(const QWidget *window)
{
    QScreen *s = screenOf(window);
    if (!s)
        return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    const QMargins m = expectedFrame(window);
    const QRect avail = s->availableGeometry();
    return QSize(avail.width() - m.left() - m.right(), avail.height() - m.top() - m.bottom());
}

void moveFrameTo(QWidget *window, const QPoint &corner)
{
    QWindow *native = window->testAttribute(Qt::WA_WState_Created) ? window->windowHandle() : nullptr;
    const std::optional<QMargins> frame = knownFrame(window);
    if (!native || (!frame && !native->isVisible())) {
        // A window's position is that of its frame. A window that exists on
        // the window system but has not been on screen yet knows no frame,
        // and would take the point for the corner of its inside: its native
        // window is told that the point is the frame's, which the window
        // manager honours when it frames the window.
        window->move(corner);
        if (native)
            native->setFramePosition(corner);
        return;
    }
    // Otherwise the window is moved by its inside, below and right of the
    // frame. The window manager reads, for each move, how the window last
    // said its positions were meant (by the inside or by the frame): a frame
    // position asked for right after a move of the inside (Qt moves windows
    // by their insides when it resizes them, and by a frame it learns of
    // late) may be taken for the inside's, or refused, leaving the title bar
    // off the screen. A window moved by its inside only is never mistaken.
    const QMargins m = frame.value_or(expectedFrame(window));
    const QRect inside(corner + QPoint(m.left(), m.top()), window->size());
    const bool alreadyThere = window->geometry() == inside;
    // Its size stays its own: a window not yet shown still takes the size
    // its contents want when it shows.
    const bool resized = window->testAttribute(Qt::WA_Resized);
    window->setGeometry(inside);
    window->setAttribute(Qt::WA_Resized, resized);
    // Qt sends nothing for a window it believes in place; the window system
    // may still hold it elsewhere.
    if (alreadyThere)
        native->setGeometry(inside);
}

QPoint placeFrameOver(QWidget *window, const QRect &over)
{
    QScreen *s = screenOf(window);
    if (!s)
        return window->pos();
    const QRect avail = s->availableGeometry();
    const QSize outer = window->size().grownBy(expectedFrame(window));
    // The frame's top-left corner: centred, then kept inside the free area
    // (its top and left edges win when the window is larger than the area).
    int x = over.left() + (over.width() - outer.width()) / 2;
    int y = over.top() + (over.height() - outer.height()) / 2;
    x = qMax(avail.left(), qMin(x, avail.right() + 1 - outer.width()));
    y = qMax(avail.top(), qMin(y, avail.bottom() + 1 - outer.height()));
    const QPoint corner(x, y);
    moveFrameTo(window, corner);
    return corner;
}

} // namespace vopal
