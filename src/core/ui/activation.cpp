#include "activation.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QtGui/qevent.h>   // QApplicationStateChangeEvent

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

bool ActivationSource::takeSwitchBetweenOurWindows()
{
    const bool ignored = m_outside || m_fromSystemDialog;
    m_outside = false;
    m_fromSystemDialog = false;
    return !ignored;
}

bool ActivationSource::eventFilter(QObject *o, QEvent *e)
{
    if (o == qApp && e->type() == QEvent::ApplicationStateChange) {
        if (static_cast<QApplicationStateChangeEvent *>(e)->applicationState() != Qt::ApplicationActive)
            m_outside = true;
    } else if (e->type() == QEvent::WindowDeactivate && o->isWidgetType()
               && static_cast<QWidget *>(o)->isWindow()) {
        m_fromSystemDialog = o->inherits("QMessageBox") || o->inherits("QInputDialog")
                          || o->inherits("QFileDialog") || o->inherits("QFontDialog")
                          || o->inherits("QPrintDialog") || o->inherits("QMenu");
    }
    return false;
}

} // namespace vopal
