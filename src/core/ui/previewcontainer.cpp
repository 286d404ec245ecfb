#include "previewcontainer.h"
#include "windowkit.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace vopal {

namespace {

QPointer<PreviewContainer> &instance()
{
    static QPointer<PreviewContainer> c;
    return c;
}

// A window that can take the activation from the container: a top-level
// window of the program other than the container, its children and the
// passing popups.
bool isOtherWindowOfOurs(QWidget *w, const PreviewContainer *container)
{
    if (!w || !w->isWindow() || w == container)
        return false;
    switch (w->windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen:
    case Qt::Desktop:
        return false;
    default:
        break;
    }
    return !container->isAncestorOf(w);
}

} // namespace

PreviewContainer::PreviewContainer(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    m_area = new QMdiArea(this);
    m_area->setObjectName(QStringLiteral("mdiArea"));
    m_area->setBackground(bgrColour(0x00C0FFC0));
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_area);
    // Every window activation of the program is watched while the container lives.
    qApp->installEventFilter(this);
}

PreviewContainer::~PreviewContainer()
{
    qApp->removeEventFilter(this);
}

QMdiSubWindow *PreviewContainer::addPreview(QWidget *preview)
{
    QMdiSubWindow *sub = m_area->addSubWindow(preview);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    show();
    sub->show();
    m_area->setActiveSubWindow(sub);
    return sub;
}

void PreviewContainer::placeTwips(int left, int top, int width, int height)
{
    move(twipsToPixels(left), twipsToPixels(top));
    resize(qMax(1, twipsToPixels(width)), qMax(1, twipsToPixels(height)));
}

void PreviewContainer::placeChildTwips(QMdiSubWindow *child, int left, int top, int width, int height)
{
    child->setGeometry(twipsToPixels(left), twipsToPixels(top), qMax(1, twipsToPixels(width)),
                       qMax(1, twipsToPixels(height)));
}

bool PreviewContainer::eventFilter(QObject *watched, QEvent *e)
{
    // The container loses the activation to another window of ours: with a
    // preview open it goes, and the preview with it. A switch to another
    // program activates none of our windows and changes nothing; coming back
    // from it onto another window of ours counts as that switch.
    if (e->type() == QEvent::WindowActivate && previewOpen() && isVisible()
        && isOtherWindowOfOurs(qobject_cast<QWidget *>(watched), this)) {
        setPreviewOpen(false);
        unloadPreviewContainer();
    }
    return QMainWindow::eventFilter(watched, e);
}

namespace {
bool &previewOpenFlag()
{
    static bool open = false;
    return open;
}
} // namespace

bool previewOpen()
{
    return previewOpenFlag();
}

void setPreviewOpen(bool open)
{
    previewOpenFlag() = open;
}

PreviewContainer *previewContainer()
{
    if (!instance())
        instance() = new PreviewContainer;
    return instance();
}

bool previewContainerShown()
{
    return instance() && instance()->isVisible();
}

void unloadPreviewContainer()
{
    PreviewContainer *c = instance();
    if (!c)
        return;
    instance() = nullptr;
    qApp->removeEventFilter(c);
    // The previews get their close event, then the container goes; it is
    // destroyed once the handler that closed it has returned.
    c->mdiArea()->closeAllSubWindows();
    c->hide();
    c->deleteLater();
}

} // namespace vopal
