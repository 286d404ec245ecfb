#include "activation.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWindow>

namespace vopal {

ActivationSource::ActivationSource()
{
    qApp->installEventFilter(this);
}

ActivationSource::~ActivationSource()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

bool ActivationSource::isSystemDialog(const QWidget *w)
{
    return w->inherits("QMessageBox") || w->inherits("QInputDialog") || w->inherits("QFileDialog")
        || w->inherits("QFontDialog") || w->inherits("QPrintDialog") || w->inherits("QMenu");
}

bool ActivationSource::switchFromAnotherWindow(const QWidget *window) const
{
    if (!window || m_current.window != window || !m_previous.known)
        return false;
    // The window that was active before: gone since (a preview's container,
    // a dialog of ours) it still was another window.
    return m_previous.window != window && !m_previous.systemDialog;
}

void ActivationSource::followWindowSystemFocus()
{
    QWindow *focus = QGuiApplication::focusWindow();
    if (!focus || QApplication::activeWindow() || QApplication::activePopupWidget())
        return;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows) {
        if (w->isVisible() && w->windowHandle() == focus) {
            // The toolkit's own activation of the window (deprecated in later
            // versions of the toolkit, which no longer drop it under a popup).
            QT_WARNING_PUSH
            QT_WARNING_DISABLE_DEPRECATED
            QApplication::setActiveWindow(w);
            QT_WARNING_POP
            return;
        }
    }
}

bool ActivationSource::eventFilter(QObject *o, QEvent *e)
{
    switch (e->type()) {
    case QEvent::Hide:
        // The last popup gone: the window that got the focus meanwhile
        // becomes active now.
        if (o->isWidgetType() && static_cast<QWidget *>(o)->windowType() == Qt::Popup)
            QMetaObject::invokeMethod(this, [] { followWindowSystemFocus(); }, Qt::QueuedConnection);
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::Wheel:
        // Input handed to the program: before it is delivered, the window
        // the window system gives the keyboard is the active one.
        followWindowSystemFocus();
        break;
    default:
        break;
    }
    // Application filters see the activation before the window's own
    // handlers, which then ask where it came from. The window that receives
    // it is the active window of the program; a style may share the
    // activation with other windows, which are told as well and ignored here.
    if (e->type() == QEvent::WindowActivate && o->isWidgetType() && o == QApplication::activeWindow()) {
        auto *w = static_cast<QWidget *>(o);
        m_previous = m_current;
        m_current = Active{w, true, isSystemDialog(w)};
    }
    return false;
}

} // namespace vopal
