#include "previewcontainer.h"
#include "activation.h"
#include "windowkit.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QWindow>

namespace vopal {

namespace {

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

PreviewContainer::PreviewContainer(PreviewState &previews, QWidget *parent)
    : QMainWindow(parent), m_previews(previews)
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

void PreviewContainer::placeTwips(const ScreenState &screen, int left, int top, int width, int height)
{
    m_outer = QRect(twipsToPixels(screen, left), twipsToPixels(screen, top), qMax(1, twipsToPixels(screen, width)),
                    qMax(1, twipsToPixels(screen, height)));
    fitFrame();
}

void PreviewContainer::fitFrame()
{
    m_frameUsed = expectedFrame(this);
    resize(m_outer.size().shrunkBy(m_frameUsed).expandedTo(QSize(1, 1)));
    // The point is the frame's corner, also for a native window that has not
    // been on screen yet.
    move(m_outer.topLeft());
    if (testAttribute(Qt::WA_WState_Created) && windowHandle())
        windowHandle()->setFramePosition(m_outer.topLeft());
}

bool PreviewContainer::event(QEvent *e)
{
    const bool r = QMainWindow::event(e);
    // Until the window manager has framed the window, its frame is a guess
    // (the frame of a window that can be resized differs from that of the
    // fixed editors): once its own frame is known, the inside is sized again.
    switch (e->type()) {
    case QEvent::WindowActivate:
        m_hadActivation = true;
        break;
    case QEvent::Hide:
        m_hadActivation = false;
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
        if (!m_framed && !m_outer.isNull() && isVisible() && frameGeometry() != geometry()) {
            // Once only: later changes are the driver's.
            m_framed = true;
            if (expectedFrame(this) != m_frameUsed)
                fitFrame();
        }
        break;
    default:
        break;
    }
    return r;
}

void PreviewContainer::placeChildTwips(const ScreenState &screen, QMdiSubWindow *child, int left, int top, int width,
                                       int height)
{
    child->setGeometry(twipsToPixels(screen, left), twipsToPixels(screen, top), qMax(1, twipsToPixels(screen, width)),
                       qMax(1, twipsToPixels(screen, height)));
}

bool PreviewContainer::eventFilter(QObject *watched, QEvent *e)
{
    // The container loses the activation to another window of ours: with a
    // preview open it goes, and the preview with it. A switch to another
    // program activates none of our windows and changes nothing; coming back
    // from it onto another window of ours counts as that switch. An
    // activation of the window that opened the preview, asked before the
    // preview showed and handed out by a busy window system only after it,
    // comes before the container was ever active: the driver has not left the
    // preview, which gets the activation next.
    if (e->type() == QEvent::WindowActivate && m_previews.open() && isVisible() && m_hadActivation
        && isOtherWindowOfOurs(qobject_cast<QWidget *>(watched), this)) {
        m_previews.setOpen(false);
        m_previews.unloadContainer();
    }
    return QMainWindow::eventFilter(watched, e);
}

PreviewState::PreviewState() = default;

PreviewState::~PreviewState()
{
    // The previews go with the run they show; without an application there
    // is no window left to destroy.
    if (m_container && qApp)
        delete m_container.data();
}

PreviewContainer *PreviewState::container()
{
    if (!m_container)
        m_container = new PreviewContainer(*this);
    return m_container;
}

bool PreviewState::containerShown() const
{
    return m_container && m_container->isVisible();
}

void PreviewState::unloadContainer()
{
    PreviewContainer *c = m_container;
    if (!c)
        return;
    m_container = nullptr;
    qApp->removeEventFilter(c);
    // The previews get their close event, then the container goes; it is
    // destroyed once the handler that closed it has returned.
    c->mdiArea()->closeAllSubWindows();
    c->hide();
    c->deleteLater();
}

ActivationSource &PreviewState::activationSource()
{
    if (!m_activation)
        m_activation = std::make_unique<ActivationSource>();
    return *m_activation;
}

} // namespace vopal
