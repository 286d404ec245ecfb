#include "activation.h"

#include <QApplication>
#include <QEvent>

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

bool ActivationSource::eventFilter(QObject *o, QEvent *e)
{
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
