#include "windowframe.h"

#include <QApplication>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <QWindow>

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

} // namespace

QScreen *screenOf(const QWidget *w)
{
    QScreen *s = w->screen();
    return s ? s : QGuiApplication::primaryScreen();
}

QMargins expectedFrame(const QWidget *window)
{
    if (frameless(window))
        return QMargins();
    const QMargins own = frameReported(window);
    if (plausible(own))
        return own;
    // The window manager frames the program's windows alike.
    for (QWidget *other : QApplication::topLevelWidgets()) {
        if (other == window || !other->isVisible() || frameless(other))
            continue;
        const QMargins m = frameReported(other);
        if (plausible(m))
            return m;
    }
    // Nothing framed on screen yet: rather too much than too little, so that
    // the window is never pushed off the screen.
    return QMargins(8, 40, 8, 8);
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

void placeFrameOver(QWidget *window, const QRect &over)
{
    QScreen *s = screenOf(window);
    if (!s)
        return;
    const QRect avail = s->availableGeometry();
    const QSize outer = window->size().grownBy(expectedFrame(window));
    // The frame's top-left corner: centred, then kept inside the free area
    // (its top and left edges win when the window is larger than the area).
    int x = over.left() + (over.width() - outer.width()) / 2;
    int y = over.top() + (over.height() - outer.height()) / 2;
    x = qMax(avail.left(), qMin(x, avail.right() + 1 - outer.width()));
    y = qMax(avail.top(), qMin(y, avail.bottom() + 1 - outer.height()));
    const QPoint corner(x, y);
    // A window's position is that of its frame. A window that exists on the
    // window system but has not been on screen yet knows no frame, and would
    // take the point for the corner of its inside: its native window is told
    // that the point is the frame's.
    window->move(corner);
    if (window->testAttribute(Qt::WA_WState_Created) && window->windowHandle())
        window->windowHandle()->setFramePosition(corner);
}

} // namespace vopal
