#include "frmafficheverso.h"
#include "platform/ui/qtdialogs.h"
#include "versoprint.h"
#include "core/ui/previewcontainer.h"
#include "core/ui/windowkit.h"
#include "platform/dialogs.h"
#include "platform/screen.h"
#include "printing/positiontable.h"
#include "printing/ui/printerfont.h"
#include "printing/ui/rectoprint.h"
#include "tuning/ui/mockupwindow.h"
#include "tuning/ui/tuningdialogs.h"

#include <QAction>
#include <QCloseEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyleOptionButton>
#include <QTimer>
#include <utility>

namespace vopal {

namespace {

// The verso preview of the run, while it exists: only this window sets it.
FrmAfficheVerso *current(const PreviewState &previews)
{
    return static_cast<FrmAfficheVerso *>(previews.versoPreview.data());
}

const QString kContainerCaption = QStringLiteral("VISUALISATION DU BS VERSO AVANT D'IMPRIMER");


// Watches the container: the preview is activated when its child window
// becomes the active one, or when the container becomes active with it.
class ActivationWatch : public QObject {
public:
    ActivationWatch(FrmAfficheVerso *preview, PreviewContainer *container, QMdiSubWindow *sub)
        : QObject(preview), m_preview(preview), m_container(container), m_sub(sub)
    {
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::WindowActivate && m_container && o == m_container && m_sub
            && m_container->mdiArea()->activeSubWindow() == m_sub)
            m_preview->activation();
        return false;
    }

private:
    FrmAfficheVerso *m_preview;
    QPointer<PreviewContainer> m_container;
    QPointer<QMdiSubWindow> m_sub;
};

// The flag is cleared while a dialog of the preview is up, and set again after.
class DialogUp {
public:
    explicit DialogUp(PreviewState &previews) : m_previews(previews) { m_previews.setOpen(false); }
    ~DialogUp() { m_previews.setOpen(true); }

private:
    PreviewState &m_previews;
};

} // namespace

FrmAfficheVerso::FrmAfficheVerso(AppContext &context, VersoPreviewKind kind, QWidget *parent)
    : QWidget(parent), m_ctx(context), m_kind(kind)
{
    const bool standard = kind == VersoPreviewKind::Standard;
    setObjectName(standard ? QStringLiteral("frmAfficheVerso") : QStringLiteral("frmAfficheVersogp"));
    setWindowTitle(standard ? QStringLiteral("AFFICHAGE VERSO DU BULLETIN") : QString());
    setAttribute(Qt::WA_OpaquePaintEvent);
    buildMenu();
    buildButtons();
    // The preview shows the day: the wrapped lines of a new wrapping show at once.
    connect(&m_ctx.day, &DayModel::changed, this, qOverload<>(&QWidget::update));
    m_ctx.previews.versoPreview = this;
}

void FrmAfficheVerso::buildMenu()
{
    auto add = [this](const char *name, const QString &caption, void (FrmAfficheVerso::*command)(), bool on) {
        auto *a = new QAction(caption, this);
        a->setObjectName(QString::fromLatin1(name));
        a->setEnabled(on);
        connect(a, &QAction::triggered, this, command);
        m_actions.insert(a->objectName(), a);
        m_menu << a;
    };
    add("Centrage_bulletin", QStringLiteral("&Centrage bulletin"), &FrmAfficheVerso::centring, true);
    add("R_eglage", QStringLiteral("R&eglage Bulletin "), &FrmAfficheVerso::tuning, true);
    add("Imprimez", QStringLiteral("&Imprimer"), &FrmAfficheVerso::print, true);
    add("Quit", QStringLiteral("&Retour à l'éditeur verso"), &FrmAfficheVerso::quit, true);
}

void FrmAfficheVerso::buildButtons()
{
    const bool standard = m_kind == VersoPreviewKind::Standard;
    struct Place {
        const char *name;
        const char *caption;
        double left, top, width, height;
        QRgb colour;
        void (FrmAfficheVerso::*command)();
        bool on;
    };
    const Place places[] = {
        {"cmdExit", "Retour Editeur Verso", 11.6, 161.4, 14.0, 13.0, qRgb(0, 255, 0), &FrmAfficheVerso::quit, true},
        {"cmdCentrageBulVerso", "Centrage du bulletin", 35.5, 162.5, 21.4, 8.7, qRgb(192, 192, 255),
         standard ? &FrmAfficheVerso::quickCentring : &FrmAfficheVerso::centring, true},
        {"cmdReglage", "Réglage bulletin sur imprimante", 68.3, 160.9, 18.3, 15.1, qRgb(192, 192, 255),
         standard ? &FrmAfficheVerso::tuningWithRedraw : &FrmAfficheVerso::tuning, true},
        {"cmdImprimer2", "Imprimer", 105.3, 161.4, 15.1, 8.7, qRgb(255, 128, 128), &FrmAfficheVerso::print, true},
    };
    const double s = versoPreviewSpec(m_kind).pxPerMm;
    for (const Place &p : places) {
        auto *b = new WrapButton(QString::fromUtf8(p.caption), this);
        b->setObjectName(QString::fromLatin1(p.name));
        b->setFont(dialogFont(8));
        setButtonColour(b, QColor(p.colour));
        b->setGeometry(qRound(p.left * s), qRound(p.top * s), qRound(p.width * s), qRound(p.height * s));
        b->setEnabled(p.on);
        connect(b, &QPushButton::clicked, this, p.command);
        m_buttons.insert(b->objectName(), b);
    }
}

void FrmAfficheVerso::placeButton(const QString &name, double left, double top)
{
    if (QAbstractButton *b = m_buttons.value(name)) {
        const double s = versoPreviewSpec(m_kind).pxPerMm;
        b->move(qRound(left * s), qRound(top * s));
    }
}

QList<PreviewText> FrmAfficheVerso::displayList()
{
    ensureParamsLoaded(m_ctx.table, m_ctx.settings.dataFolder());
    const DayModel &d = m_ctx.day;
    return versoPreviewDisplayList(m_kind, d.verso(), d.trainLinesH(), d.obsLinesH(), m_ctx.table);
}

void FrmAfficheVerso::paintEvent(QPaintEvent *)
{
    // A missing font setting is completed from the printer first.
    if (!fontComplete(m_ctx.settings.versoFont))
        ErreurPolice_Verso(m_ctx.printerQuestions, m_ctx.settings);
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    paintVersoPreview(p, m_kind, displayList(), versoPreviewFont(m_kind, printerFont(m_ctx.settings.versoFont)));
}

// ------------------------------------------------------------ commands

void FrmAfficheVerso::centring()
{
    DialogParentScope over(this);
    DialogUp up(m_ctx.previews);
    ensureParamsLoaded(m_ctx.table, m_ctx.settings.dataFolder());
    {
        const BusyCursor busy(this);
        showVersoCentring(m_ctx, this);
    }
    ChargeParaImp(m_ctx.table, m_ctx.settings.dataFolder());
}

void FrmAfficheVerso::quickCentring()
{
    DialogParentScope over(this);
    DialogUp up(m_ctx.previews);
    const BusyCursor busy(this);
    showVersoCentring(m_ctx, this);
}

void FrmAfficheVerso::tuningWithRedraw()
{
    tuning();
    // The tuned positions show at once.
    update();
}

void FrmAfficheVerso::tuning()
{
    DialogParentScope over(this);
    DialogUp up(m_ctx.previews);
    showVersoTuningMockup(m_ctx, this);
}

void FrmAfficheVerso::print()
{
    DialogParentScope over(this);
    DialogUp up(m_ctx.previews);
    ensureParamsLoaded(m_ctx.table, m_ctx.settings.dataFolder());
    if (showMessage(applicationTitle(), QStringLiteral(" IMPRIMER ?"), MsgIcon::None, MsgButtons::OkCancel,
                    MsgResult::Ok)
        == MsgResult::Ok)
        SortieImpVerso(m_ctx.printerQuestions, m_ctx.day, m_ctx.settings, m_ctx.table);
}

void FrmAfficheVerso::quit()
{
    m_quitting = true;
    m_ctx.previews.setOpen(false);
    // The verso editor takes the activation before the container goes, so
    // that the window system hands it to no other window of ours meanwhile.
    m_ctx.editors.versoEditor().showVerso();
    // The preview goes with its container (once this handler is over).
    m_ctx.previews.unloadContainer();
}

void FrmAfficheVerso::closeEvent(QCloseEvent *e)
{
    QWidget::closeEvent(e);
    if (std::exchange(m_quitting, true))
        return;
    // Closed by its own close box, the container still up: the driver is
    // back in the verso editor, which takes the activation before the
    // container goes (an editor put away to its icon comes back), as with
    // "Retour Editeur Verso". A container going already (another window took
    // the activation) leaves the driver where he meant to be.
    const bool byItsCloseBox = m_ctx.previews.containerShown() && window() != this;
    m_ctx.previews.setOpen(false);
    if (byItsCloseBox)
        m_ctx.editors.versoEditor().showVerso();
    QTimer::singleShot(0, &m_ctx.previews, [&previews = m_ctx.previews] { previews.unloadContainer(); });
}

void FrmAfficheVerso::activation()
{
    // The container that holds this preview (never a new one).
    auto *c = qobject_cast<PreviewContainer *>(window());
    if (!c)
        return;
    m_ctx.previews.setOpen(true);
    c->setWindowTitle(kContainerCaption);
    // The menus of the preview in the container's menu bar.
    QMenuBar *bar = c->menuBar();
    if (bar->actions() != m_menu) {
        bar->clear();
        bar->addActions(m_menu);
    }
    // Its font: the verso printer font, completed first when a setting is missing.
    if (!fontComplete(m_ctx.settings.versoFont)) {
        ErreurPolice_Verso(m_ctx.printerQuestions, m_ctx.settings);
        return;
    }
    setFont(printerFont(m_ctx.settings.versoFont));
}

// ------------------------------------------------------------ the preview command

FrmAfficheVerso *showVersoPreview(AppContext &context)
{
    const ScreenState &s = context.screen;
    // The screen as it is now, in twips.
    const QSize screenPx = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry().size()
                                                            : QSize(1024, 768);
    const int W = qRound(screenPx.width() * twipsPerPixel(s));
    const int H = qRound(screenPx.height() * twipsPerPixel(s));

    VersoPreviewKind kind = VersoPreviewKind::Standard;
    QRect container, preview;
    if (isReducedScreen(s.widthPx) && !s.echelle) {
        container = QRect(0, 0, W - 600, H - 600);
        preview = QRect(0, 0, W + 3300, H + 1300);
    } else if (isLargeFontScreen(s.widthPx, s.dpi)) {
        kind = VersoPreviewKind::LargeFonts;
        container = QRect(0, 0, W, H - 400);
        preview = QRect(0, 0, W + 2650, H + 1150);
    } else if (s.widthPx > 1024) {
        container = QRect(1000, 500, W - 1400, H - 1000);
        preview = QRect(0, 0, W, H);
    } else {
        container = QRect(0, 0, W - 400, H - 600);
        preview = QRect(0, 0, W, H - 1200);
    }

    // A preview is always opened anew.
    if (current(context.previews))
        context.previews.unloadContainer();
    PreviewContainer *c = context.previews.container();
    c->placeTwips(s, container.x(), container.y(), container.width(), container.height());
    auto *w = new FrmAfficheVerso(context, kind);
    if (kind == VersoPreviewKind::LargeFonts) {
        w->setWindowTitle(QStringLiteral("VUE REELLE DU BULLETIN VERSO"));
        w->placeButton(QStringLiteral("cmdReglage"), 10, 165);
        w->placeButton(QStringLiteral("cmdCentrageBulVerso"), 40, 165);
        w->placeButton(QStringLiteral("cmdImprimer2"), 70, 165);
        w->placeButton(QStringLiteral("cmdExit"), 90, 165);
    }
    QMdiSubWindow *sub = c->addPreview(w);
    PreviewContainer::placeChildTwips(s, sub, preview.x(), preview.y(), preview.width(), preview.height());
    c->installEventFilter(new ActivationWatch(w, c, sub));
    QObject::connect(c->mdiArea(), &QMdiArea::subWindowActivated, w, [w, sub](QMdiSubWindow *active) {
        if (active == sub)
            w->activation();
    });
    // The preview is open once the container is the active window: a window
    // of ours still taking the activation back from a message box (the
    // wrapping's warning) must not close it on its way.
    showInFront(c);
    w->update();
    return w;
}

FrmAfficheVerso *openVersoPreview(const AppContext &context)
{
    return current(context.previews);
}

void redrawVersoPreview(const AppContext &context)
{
    if (FrmAfficheVerso *w = current(context.previews))
        w->update();
}

void followObsLineLength(AppContext &context)
{
    wrapObservationsOnPrinter(context.printerQuestions, context.day, context.settings, context.table);
    redrawVersoPreview(context);
}

} // namespace vopal
