#include "activation.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWindow>

namespace vopal {

namespace {

// Gives the keyboard back to the window under a modal window that closes.
class KeyboardBack : public QObject {
public:
    using QObject::QObject;

    // Another window takes the keyboard: nothing is given back.
    void cancel() { m_under = nullptr; }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (!o->isWidgetType())
            return false;
        auto *w = static_cast<QWidget *>(o);
        if (e->type() == QEvent::Hide)
            closing(w);
        else if ((e->type() == QEvent::Show || e->type() == QEvent::WindowActivate) && w->isWindow()
                 && w->isVisible() && w != m_under && w->windowType() != Qt::Popup
                 && w->windowType() != Qt::ToolTip)
            cancel();
        return false;
    }

private:
    void closing(const QWidget *closed)
    {
        if (!closed->isWindow() || closed->windowModality() == Qt::NonModal || closed->windowType() == Qt::Popup)
            return;
        // The window under it: a modal window still open, else the window it
        // stood over.
        QWidget *under = QApplication::activeModalWidget();
        if (!under && closed->parentWidget())
            under = closed->parentWidget()->window();
        if (!under && closed->windowHandle()) {
            if (QWindow *over = closed->windowHandle()->transientParent()) {
                for (QWidget *w : QApplication::topLevelWidgets())
                    if (w->windowHandle() == over)
                        under = w;
            }
        }
        if (!under || under == closed)
            return;
        // Once the handler that closed it is over: by then it may have
        // closed the window under it too (a message, then the window that
        // showed it), or shown or activated another window, which keeps the
        // keyboard.
        const bool waiting = !m_under.isNull();
        m_under = under;
        if (!waiting)
            QMetaObject::invokeMethod(this, &KeyboardBack::giveBack, Qt::QueuedConnection);
    }

    void giveBack()
    {
        QPointer<QWidget> under = m_under;
        m_under = nullptr;
        if (!under || !under->isVisible() || !under->windowHandle())
            return;
        const QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal != under)
            return;
        // Asked of the window manager even where the program counts the
        // window active already: two modal windows closed one after the
        // other leave the window manager giving the keyboard to none of
        // them, and every key typed then is lost until a click.
        under->windowHandle()->requestActivate();
    }

    QPointer<QWidget> m_under;   // the window to give the keyboard back to
};

KeyboardBack *keyboardBack()
{
    return qApp ? qApp->findChild<KeyboardBack *>(QStringLiteral("vopalKeyboardBack"), Qt::FindDirectChildrenOnly)
                : nullptr;
}

} // namespace

ActivationSource::ActivationSource()
{
    qApp->installEventFilter(this);
    if (!keyboardBack()) {
        auto *back = new KeyboardBack(qApp);
        back->setObjectName(QStringLiteral("vopalKeyboardBack"));
        qApp->installEventFilter(back);
    }
}

void ActivationSource::keyboardGoesTo(const QWidget *)
{
    if (KeyboardBack *back = keyboardBack())
        back->cancel();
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
