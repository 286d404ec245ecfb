#include "previewwindow.h"
#include "core/ui/activation.h"
#include "core/ui/editorviews.h"
#include "platform/ui/qtdialogs.h"
#include "previewrenderer.h"
#include "core/settings.h"
#include "core/ui/previewcontainer.h"
#include "core/ui/windowkit.h"
#include "platform/dialogs.h"
#include "printing/ui/printerfont.h"
#include "printing/ui/rectoprint.h"
#include "tuning/tuning.h"
#include "tuning/ui/mockupwindow.h"
#include <QPushButton>
#include "tuning/ui/tuningdialogs.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTimer>

namespace vopal {

namespace {

const QString kContainerCaption = QStringLiteral("VISUALISATION DU BS RECTO AVANT D'IMPRIMER");

// The recto preview of the run, while it exists: only this window sets it.
RectoPreviewWindow *current(const PreviewState &previews)
{
    return static_cast<RectoPreviewWindow *>(previews.rectoPreview.data());
}

// The menu command each button of the preview runs.
struct ButtonCommand {
    const char *button;
    const char *action;
};
const ButtonCommand kButtonCommands[] = {
    {"cmdReglage", "R_eglage"}, {"cmdRegRap", "Centrage_bulletin"}, {"cmdPolice", "Police"},
    {"cmdImprimer2", "Imprimez"}, {"cmdExit", "Quit"},
};

// Size of a button laid on the preview, in millimetres of the preview.
constexpr double kButtonWidthMm = 22;
constexpr double kButtonHeightMm = 8;

} // namespace

RectoPreviewWindow::RectoPreviewWindow(AppContext &ctx, const RectoPreviewLayout &layout, QWidget *parent)
    : QWidget(parent), m_ctx(ctx), m_layout(layout)
{
    setObjectName(layout.windowName);
    setWindowTitle(layout.caption);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Watching the activations from now on, so that the first one is placed.
    ctx.previews.activationSource();
    m_font = rectoPreviewFont(ctx.settings.rectoFont, layout);
    buildMenu();
    // The preview shows the day and the print positions as they are now.
    connect(&ctx.day, &DayModel::changed, this, qOverload<>(&QWidget::update));
    connect(&ctx.table, &PrintPositionTable::positionsChanged, this, qOverload<>(&QWidget::update));
    ctx.previews.rectoPreview = this;
}

RectoPreviewWindow::~RectoPreviewWindow() = default;

void RectoPreviewWindow::buildMenu()
{
    auto add = [this](const QString &name, const QString &caption, void (RectoPreviewWindow::*command)()) {
        auto *a = new QAction(caption, this);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, [this, command] { (this->*command)(); });
        m_actions.insert(name, a);
        m_menu.append(a);
    };
    add(QStringLiteral("Police"), QStringLiteral("&Choix Police"), &RectoPreviewWindow::Police);
    add(QStringLiteral("R_eglage"), QStringLiteral("R&eglage Bulletin "), &RectoPreviewWindow::R_eglage);
    add(QStringLiteral("Centrage_bulletin"), QStringLiteral("Centrage bulletin"), &RectoPreviewWindow::Centrage_bulletin);
    add(QStringLiteral("Imprimez"), QStringLiteral("&Imprimer"), &RectoPreviewWindow::Imprimez);
    add(QStringLiteral("Quit"), QStringLiteral("&Retour à l'éditeur"), &RectoPreviewWindow::Quit);
}

void RectoPreviewWindow::prepare()
{
    m_font = prepareRectoPreview(m_ctx.printerQuestions, m_ctx.settings, m_ctx.table, m_layout);
}

void RectoPreviewWindow::AfficheRecto()
{
    prepare();
    update();
}

void RectoPreviewWindow::activation()
{
    m_ctx.previews.setOpen(true);
    if (PreviewContainer *c = qobject_cast<PreviewContainer *>(window()))
        c->setWindowTitle(kContainerCaption);
    // A font that cannot be had is completed from the printer; no message.
    prepare();
}

void RectoPreviewWindow::paintEvent(QPaintEvent *)
{
    ++m_paints;
    QPainter p(this);
    p.fillRect(rect(), m_layout.background.isValid() ? m_layout.background : palette().color(QPalette::Window));
    paintRectoPreview(p, m_layout,
                      rectoPreviewPlan(m_ctx.day.boxes(), m_ctx.day.date(), m_ctx.settings.options, m_ctx.table,
                                       m_layout),
                      m_font);
}

bool RectoPreviewWindow::eventFilter(QObject *watched, QEvent *e)
{
    QWidget *container = window();
    if (watched == container && container != this) {
        if (e->type() == QEvent::WindowActivate) {
            // Back from another window of the program: the activation step.
            if (m_ctx.previews.activationSource().switchFromAnotherWindow(container))
                activation();
        } else if (e->type() == QEvent::Close && !m_quitting) {
            // The container's close box: the preview goes with it, and the
            // driver is back in the editor.
            m_quitting = true;
            m_ctx.previews.setOpen(false);
            backToTheEditor();
            QTimer::singleShot(0, &m_ctx.previews, [&previews = m_ctx.previews] { previews.unloadContainer(); });
        }
    }
    return QWidget::eventFilter(watched, e);
}

void RectoPreviewWindow::closeEvent(QCloseEvent *e)
{
    QWidget::closeEvent(e);
    if (m_quitting)
        return;
    // Closed on its own (its close box): the container goes with it. When the
    // container is going already (another window took the activation, or
    // the editor's activation closes the preview), the driver is where he
    // meant to be; otherwise he is back in the editor.
    const bool byItsCloseBox = m_ctx.previews.containerShown() && window() != this;
    m_quitting = true;
    m_ctx.previews.setOpen(false);
    if (byItsCloseBox)
        backToTheEditor();
    QTimer::singleShot(0, &m_ctx.previews, [&previews = m_ctx.previews] { previews.unloadContainer(); });
}

// ------------------------------------------------------------------ menus

void RectoPreviewWindow::Police()
{
    m_ctx.previews.setOpen(false);
    DialogParentScope messagesOver(window());
    const PrinterFontSettings before = m_ctx.settings.rectoFont;
    // The font dialog again after a font too tall for the boxes; Cancel keeps
    // the font that was there before.
    Police_Recto(m_ctx.printerQuestions, m_ctx.settings);
    const PrinterFontSettings &now = m_ctx.settings.rectoFont;
    if (now.name != before.name || now.size != before.size || now.bold != before.bold || now.italic != before.italic)
        AfficheRecto();
    m_ctx.previews.setOpen(true);
}

void RectoPreviewWindow::R_eglage()
{
    m_ctx.previews.setOpen(false);
    DialogParentScope messagesOver(window());
    // Leaving the mock-up redraws this preview with the tuned positions.
    showRectoTuningMockup(m_ctx, this);
    m_ctx.previews.setOpen(true);
}

void RectoPreviewWindow::Centrage_bulletin()
{
    m_ctx.previews.setOpen(false);
    DialogParentScope messagesOver(window());
    // Loads the table first when needed and reads it back afterwards; the
    // centring belongs to printing only, so nothing here is redrawn.
    showRectoCentring(m_ctx, this);
    m_ctx.previews.setOpen(true);
}

void RectoPreviewWindow::Imprimez()
{
    m_ctx.previews.setOpen(false);
    DialogParentScope messagesOver(window());
    ensureParamsLoaded(m_ctx.table, m_ctx.settings.dataFolder());
    if (showMessage(applicationTitle(), QStringLiteral(" IMPRIMER ?"), MsgIcon::None, MsgButtons::OkCancel,
                    MsgResult::Ok)
        != MsgResult::Ok)
        return;   // the flag stays clear until the preview is activated again
    {
        BusyCursor busy(this);
        SortieImpimante(m_ctx.printerQuestions, m_ctx.day, m_ctx.settings, m_ctx.table);
    }
    m_ctx.previews.setOpen(true);
}

void RectoPreviewWindow::Quit()
{
    m_quitting = true;
    m_ctx.previews.setOpen(false);
    backToTheEditor();
    m_ctx.previews.unloadContainer();
}

void RectoPreviewWindow::backToTheEditor()
{
    // The editor takes the activation before the container goes, so that the
    // window system hands it to no other window meanwhile; an editor the
    // driver minimised comes back from its icon (the window system would
    // leave no window of ours on screen otherwise).
    if (RectoEditorView *editor = m_ctx.editors.rectoEditorIfAny())
        editor->showEditor();
}

void RectoPreviewWindow::discard()
{
    m_quitting = true;
    // Its sub-window goes with it (the container stays, for the preview that
    // takes its place).
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}

void RectoPreviewWindow::placeButtons(const std::vector<PreviewButton> &buttons)
{
    for (const PreviewButton &b : buttons) {
        QPushButton *btn = m_buttons.value(b.name);
        if (!btn) {
            btn = new QPushButton(this);
            btn->setObjectName(b.name);
            btn->setFocusPolicy(Qt::NoFocus);
            QString runs;
            for (const ButtonCommand &c : kButtonCommands)
                if (b.name == QLatin1String(c.button))
                    runs = QLatin1String(c.action);
            QAction *a = m_actions.value(runs);
            btn->setEnabled(a != nullptr);
            if (a)
                connect(btn, &QPushButton::clicked, a, &QAction::trigger);
            m_buttons.insert(b.name, btn);
        }
        btn->setGeometry(qRound(m_layout.toPixels(b.left)), qRound(m_layout.toPixels(b.top)),
                         qRound(m_layout.toPixels(kButtonWidthMm)), qRound(m_layout.toPixels(kButtonHeightMm)));
        fitButtonCaption(btn, b.caption);
        btn->show();
    }
}

// ------------------------------------------------------------------ opening

RectoPreviewWindow *openedRectoPreview(const AppContext &ctx)
{
    return current(ctx.previews);
}

RectoPreviewWindow *openRectoPreview(AppContext &ctx, LayoutKind kind, const PreviewPlacement &place,
                                     QWidget *editor)
{
    BusyCursor busy(editor);
    const RectoPreviewLayout &layout = rectoPreviewFor(kind);
    PreviewContainer *c = ctx.previews.container();
    c->placeTwips(ctx.screen, place.container.left(), place.container.top(), place.container.width(),
                  place.container.height());

    RectoPreviewWindow *w = current(ctx.previews);
    if (!w || &w->layout() != &layout || w->window() != c) {
        if (w)
            w->discard();
        w = new RectoPreviewWindow(ctx, layout);
        QMdiSubWindow *sub = c->addPreview(w);
        if (place.childAtOrigin)
            PreviewContainer::placeChildTwips(ctx.screen, sub, 0, 0, place.child.width(), place.child.height());
        else
            sub->resize(qMax(1, twipsToPixels(ctx.screen, place.child.width())),
                        qMax(1, twipsToPixels(ctx.screen, place.child.height())));
        c->installEventFilter(w);
        // The container has no menu of its own: the preview's stands there.
        QMenuBar *bar = c->menuBar();
        bar->clear();
        bar->addActions(w->menuActions());
    } else {
        showInFront(c);
    }
    w->placeButtons(place.buttons);
    // Load step, then the first drawing.
    w->activation();
    w->AfficheRecto();
    showInFront(c);
    return w;
}

} // namespace vopal
