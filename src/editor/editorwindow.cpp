#include "editorwindow.h"
#include "fields.h"
#include "formsurface.h"
#include "surface.h"
#include "calendarwindow.h"
#include "demarrage.h"
#include "engineedit.h"
#include "helpcontext.h"
#include "conversion/ui/wizard.h"
#include "core/aboutbox.h"
#include "core/daycommands.h"
#include "core/identitydialog.h"
#include "core/listeditor.h"
#include "core/optionsdialog.h"
#include "printing/paramtransfer.h"
#include "printing/printerfont.h"
#include "printing/rectoprint.h"
#include "core/reflists.h"
#include "automatisms/lookup.h"
#include "core/services.h"
#include "core/settings.h"
#include "core/shared.h"
#include "platform/dialogs.h"
#include "platform/helpviewer.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCloseEvent>
#include <QDateEdit>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

namespace vopal {

namespace {

const QColor kYellow(0xFF, 0xFF, 0x00);   // &H00FFFF
const QColor kWhite(0xFF, 0xFF, 0xFF);

// Tells a switch between the program's own windows from a return from another
// program, and from the end of a message box or a common dialog (which are no
// windows of the program's own: closing one does not activate the editor).
class ActivationTracker : public QObject {
public:
    static ActivationTracker &instance()
    {
        static ActivationTracker *t = [] {
            auto *tr = new ActivationTracker;
            qApp->installEventFilter(tr);
            return tr;
        }();
        return *t;
    }
    // True when the activation now under way is no switch from another
    // window of the program's own; the state is consumed.
    bool takeIgnoredActivation()
    {
        const bool r = m_outside || m_fromSystemDialog;
        m_outside = false;
        m_fromSystemDialog = false;
        return r;
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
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

private:
    bool m_outside = false;
    bool m_fromSystemDialog = false;
};

} // namespace

EditorWindow::EditorWindow(const EditorLayout &layout, QWidget *parent)
    : QMainWindow(parent), m_layout(layout)
{
    setObjectName(QStringLiteral("frmbul"));
    setWindowTitle(layout.caption);
    setAttribute(Qt::WA_DeleteOnClose, false);
    m_surface = new FormSurface(layout, this);
    setCentralWidget(m_surface);
    buildControls();
    buildMenus();
    wireFields();
    setFixedSize(sizeHint());
    ActivationTracker::instance();
    m_surface->onMouseDown = [this](double x, double y, Qt::MouseButton b) {
        m_clickX = x;
        m_clickY = y;
        if (b == Qt::RightButton && m_popup)
            m_popup->exec(QCursor::pos());
    };
    m_surface->onClick = [this] { clickHandling(false); };
}

EditorWindow::~EditorWindow()
{
    if (activeEditor() == this)
        setActiveEditor(nullptr);
}

void EditorWindow::placeWidget(QWidget *w, const QRect &t)
{
    const QRectF r = m_layout.toPixels(t);
    w->setGeometry(r.toRect());
}

void EditorWindow::placeWidget(QWidget *w, int left, int top, int width, std::optional<int> height)
{
    const double k = m_layout.twipsPerPixel;
    const int h = height ? qRound(*height / k) : w->height();
    w->setGeometry(qRound(left / k), qRound(top / k), qRound(width / k), h);
}

void EditorWindow::buildControls()
{
    m_text1 = new FloatingTextField(m_surface);
    m_text1->setObjectName(QStringLiteral("Text1"));
    m_text1->setFont(surfaceFont(m_layout));
    m_text1->setBackground(kWhite);
    m_text1->hide();

    m_combo1 = new FloatingListField(m_surface);
    m_combo1->setObjectName(QStringLiteral("Combo1"));
    m_combo1->setFont(surfaceFont(m_layout));
    m_combo1->setBackground(kWhite);
    m_combo1->hide();

    m_cmbRlt = new RosterBox(m_surface);
    m_cmbRlt->setObjectName(QStringLiteral("cmbRlt"));
    m_cmbRlt->setFont(surfaceFont(m_layout));
    m_cmbRlt->setBackground(kWhite);
    placeWidget(m_cmbRlt, m_layout.rosterBox);

    m_dtPicker = new QDateEdit(m_surface);
    m_dtPicker->setObjectName(QStringLiteral("DTPicker1"));
    m_dtPicker->setDisplayFormat(QStringLiteral("dd/MM/yy"));
    m_dtPicker->setCalendarPopup(true);
    m_dtPicker->setDateRange(QDate(2000, 1, 1), QDate(2099, 12, 31));
    m_dtPicker->setToolTip(QStringLiteral("Cliquez sur la flêche pour afficher le calendrier"));
    m_dtPicker->setFont(surfaceFont(m_layout));
    placeWidget(m_dtPicker, m_layout.datePicker);
    connect(m_dtPicker, &QDateEdit::dateChanged, this, [](const QDate &d) { g_DayDate = d; });
    if (QCalendarWidget *cal = m_dtPicker->calendarWidget()) {
        // Opening the picker's calendar hides the floating fields.
        cal->installEventFilter(this);
    }

    m_labelbis = new QLabel(m_surface);
    m_labelbis->setObjectName(QStringLiteral("Labelbis"));
    m_labelbis->setFont(surfaceFont(m_layout));
    placeWidget(m_labelbis, m_layout.mentionLabel);
    m_labelbis->hide();

    for (const ButtonPlace &b : m_layout.buttons) {
        auto *btn = new QPushButton(b.caption, m_surface);
        btn->setObjectName(b.name);
        btn->setFocusPolicy(Qt::NoFocus);
        placeWidget(btn, b.rect);
        // The caption fits the button: a long one is drawn smaller.
        QFont f = btn->font();
        int px = 11;
        f.setPixelSize(px);
        while (px > 7 && QFontMetrics(f).horizontalAdvance(b.caption) > btn->width() - 6)
            f.setPixelSize(--px);
        btn->setFont(f);
        m_buttons.insert(b.name, btn);
    }
}

QAction *EditorWindow::addCommand(QMenu *menu, const QString &name, const QString &caption,
                                  std::function<void()> command)
{
    QAction *a = menu->addAction(caption);
    a->setObjectName(name);
    if (command)
        connect(a, &QAction::triggered, this, [command] { command(); });
    else
        a->setEnabled(false); // comes with a later part of the program
    m_actions.insert(name, a);
    return a;
}

void EditorWindow::buildMenus()
{
    QMenuBar *bar = menuBar();
    auto top = [&](const QString &name, const QString &caption) {
        QMenu *m = bar->addMenu(caption);
        m->setObjectName(name);
        return m;
    };
    auto topCommand = [&](const QString &name, const QString &caption, std::function<void()> command) {
        QAction *a = bar->addAction(caption);
        a->setObjectName(name);
        if (command)
            connect(a, &QAction::triggered, this, [command] { command(); });
        else
            a->setEnabled(false);
        m_actions.insert(name, a);
        return a;
    };

    QMenu *fichier = top(QStringLiteral("F_chier"), QStringLiteral("Fichier"));
    addCommand(fichier, QStringLiteral("G_estionFchiers"), QStringLiteral("Gestion des fichiers"), nullptr);
    QMenu *charger = fichier->addMenu(QStringLiteral("&Ouvrir"));
    charger->setObjectName(QStringLiteral("Charger"));
    addCommand(charger, QStringLiteral("CharGene"), QStringLiteral("Journée Génerique"), [] { CharGene(); });
    addCommand(charger, QStringLiteral("ChargeAr"), QStringLiteral("Journée Archive"), [] { ChargeAr(); });
    QMenu *sauve = fichier->addMenu(QStringLiteral("Sauvegarder "));
    sauve->setObjectName(QStringLiteral("Sauvegarde"));
    addCommand(sauve, QStringLiteral("SaveJourgé"), QStringLiteral("Journée Génerique"), [] { SaveJourge(); });
    addCommand(sauve, QStringLiteral("SaveArchi"), QStringLiteral("Journée Archive"), [] { SaveArchi(); });
    addCommand(fichier, QStringLiteral("Creer"), QStringLiteral("Nouvelle Journée"), [] { Creer(); });
    addCommand(fichier, QStringLiteral("ConvertVoltane"), QStringLiteral("Convertisseur Voltane"), [this] {
        setBusy(true);
        showConversionWizard(this);
        setBusy(false);
    });
    addCommand(fichier, QStringLiteral("A_propos"), QStringLiteral("A propos de Vopal"), [] { showAboutBox(); });

    topCommand(QStringLiteral("AffEcran"), QStringLiteral("Vue BS"), nullptr);
    topCommand(QStringLiteral("Imprimer"), QStringLiteral("Imprimer"), [this] {
        if (!Imprimer_Command())
            replayClick();
    });
    topCommand(QStringLiteral("ModCar"), QStringLiteral("Modifier le cartouche A"), [this] {
        showIdentityDialog(false);
        redraw();
    });

    QMenu *regla = top(QStringLiteral("Regla"), QStringLiteral("Reglages"));
    // The reduced layout comes with the screen variants of the editor.
    addCommand(regla, QStringLiteral("Echelle"), QStringLiteral("Réduire l'échelle de l'éditeur"), nullptr);
    addCommand(regla, QStringLiteral("Police"), QStringLiteral("&Choix Police"), [] { Police_Recto(); });
    addCommand(regla, QStringLiteral("Centrage_bulletin"), QStringLiteral("Centrage du bulletin"), nullptr);
    addCommand(regla, QStringLiteral("ReglaBul"), QStringLiteral("Du bulletin sur l'imprimante"), nullptr);
    addCommand(regla, QStringLiteral("ConfgImp"), QStringLiteral("Configuration de l'impression"),
               [this] { cmdPrinterSetup(); });
    addCommand(regla, QStringLiteral("ImportPara"), QStringLiteral("Importer les paramètres d'imprimante"),
               [this] { showImportDialog(this); });
    addCommand(regla, QStringLiteral("ExportPara"), QStringLiteral("Sauver les paramètres d'imprimante"),
               [this] { showExportDialog(this); });
    addCommand(regla, QStringLiteral("O_ptions"), QStringLiteral("Options"), [] { showOptionsDialog(); });

    QMenu *listes = top(QStringLiteral("L_istes"), QStringLiteral("GestionListes"));
    addCommand(listes, QStringLiteral("A_utomatisme"), QStringLiteral("Automatisme"), nullptr);
    addCommand(listes, QStringLiteral("E_ngins"), QStringLiteral("Engins"), [] { Liste_Engins(); });
    addCommand(listes, QStringLiteral("G_ares"), QStringLiteral("Gares"), [] { Liste_Gares(); });
    addCommand(listes, QStringLiteral("T_ache"), QStringLiteral("Tâches"), [] { Liste_Taches(); });
    addCommand(listes, QStringLiteral("C_ategorie"), QStringLiteral("Catégories"), [] { Liste_Categories(); });
    addCommand(listes, QStringLiteral("I_ndCompo"), QStringLiteral("IndiceCompo"), [] { Liste_IndCompo(); });
    addCommand(listes, QStringLiteral("A_gentSeul"), QStringLiteral("AgentSeul"), [] { Liste_Agentseul(); });

    topCommand(QStringLiteral("Gestion_Dossiers"), QStringLiteral("GestionDossiers"), nullptr);

    QMenu *effacer = top(QStringLiteral("Effacer"), QStringLiteral("Effacer"));
    addCommand(effacer, QStringLiteral("EffaceA"), QStringLiteral("Effacer le cadre A"), [] { EffaceA(); });
    addCommand(effacer, QStringLiteral("EffaceB1"), QStringLiteral("Effacer le cadre B 1"), [this] { EffaceB1(m_copies); });
    addCommand(effacer, QStringLiteral("EffaceB2"), QStringLiteral("Effacer le cadre B 2"), [this] { EffaceB2(m_copies); });
    addCommand(effacer, QStringLiteral("EffaceB3"), QStringLiteral("Effacer le cadre B 3"), [this] { EffaceB3(m_copies); });
    addCommand(effacer, QStringLiteral("EffaceC"), QStringLiteral("Effacer le cadre C"), [this] { EffaceC(m_copies); });
    QMenu *retablit = top(QStringLiteral("Rétablit"), QStringLiteral("Rétablir"));
    addCommand(retablit, QStringLiteral("RetablitA"), QStringLiteral("Rétablir le cadre A"), [] { Retablit_A(); });
    addCommand(retablit, QStringLiteral("RétablitB1"), QStringLiteral("Rétablir le cadre B1"), [this] { RetablitB1(m_copies); });
    addCommand(retablit, QStringLiteral("RétablitB2"), QStringLiteral("Rétablir le cadre B2"), [this] { RetablitB2(m_copies); });
    addCommand(retablit, QStringLiteral("RétablitB3"), QStringLiteral("Rétablir le cadre B3"), [this] { RetablitB3(m_copies); });
    addCommand(retablit, QStringLiteral("RétablitC"), QStringLiteral("Rétablir le cadre C"), [this] { RetablitC(m_copies); });

    topCommand(QStringLiteral("V_erso"), QStringLiteral("Verso"), nullptr);
    topCommand(QStringLiteral("Help"), QStringLiteral("Aide"), [this] { cmdHelp(); });
    topCommand(QStringLiteral("Quitter"), QStringLiteral("Quitter"), [this] { cmdQuitter(); });

    // The pop-up menu of a right click: the same commands.
    m_popup = new QMenu(QStringLiteral("menuFlottant"), this);
    m_popup->setObjectName(QStringLiteral("mnuFlottant"));
    auto popupEntry = [&](const QString &name, const QString &caption, const QString &runs) {
        QAction *a = m_popup->addAction(caption);
        a->setObjectName(name);
        QAction *target = m_actions.value(runs);
        a->setEnabled(target && target->isEnabled());
        connect(a, &QAction::triggered, this, [this, runs] {
            if (QAction *t = m_actions.value(runs); t && t->isEnabled())
                t->trigger();
        });
        if (target)
            connect(target, &QAction::enabledChanged, a, &QAction::setEnabled);
        m_actions.insert(name, a);
    };
    popupEntry(QStringLiteral("F_Aide"), QStringLiteral("Aide"), QStringLiteral("Help"));
    popupEntry(QStringLiteral("F_NewJournee"), QStringLiteral("Nouvelle Journée"), QStringLiteral("Creer"));
    popupEntry(QStringLiteral("F_OuvrirGéné"), QStringLiteral("Ouvrir Fichier Générique"), QStringLiteral("CharGene"));
    popupEntry(QStringLiteral("F_OuvrirArchive"), QStringLiteral("Ouvrir Fichier Archive"), QStringLiteral("ChargeAr"));
    popupEntry(QStringLiteral("F_SauverGenerique"), QStringLiteral("Sauver Fichier Générique"), QStringLiteral("SaveJourgé"));
    popupEntry(QStringLiteral("F_SauverArchive"), QStringLiteral("Sauver Fichier Archive"), QStringLiteral("SaveArchi"));
    popupEntry(QStringLiteral("F_AperçuBS"), QStringLiteral("Aperçu BS"), QStringLiteral("AffEcran"));
    popupEntry(QStringLiteral("F_Imprimer"), QStringLiteral("Imprimer"), QStringLiteral("Imprimer"));
    popupEntry(QStringLiteral("F_EditeurVerso"), QStringLiteral("EditeurVerso"), QStringLiteral("V_erso"));
    popupEntry(QStringLiteral("F_Quitter"), QStringLiteral("Quitter le progamme"), QStringLiteral("Quitter"));

    // The buttons run the same commands.
    auto wire = [&](const QString &button, const QString &runs, std::function<void()> before = nullptr) {
        QPushButton *b = m_buttons.value(button);
        if (!b)
            return;
        QAction *target = m_actions.value(runs);
        b->setEnabled(target && target->isEnabled());
        if (target)
            connect(target, &QAction::enabledChanged, b, &QPushButton::setEnabled);
        connect(b, &QPushButton::clicked, this, [this, runs, before] {
            if (before)
                before();
            if (QAction *t = m_actions.value(runs); t && t->isEnabled())
                t->trigger();
        });
    };
    auto hideFields = [this] {
        m_combo1->hide();
        m_text1->hide();
    };
    wire(QStringLiteral("cmdVueBS"), QStringLiteral("AffEcran"));
    wire(QStringLiteral("cmdVerso"), QStringLiteral("V_erso"));
    wire(QStringLiteral("cmdOuvrirG"), QStringLiteral("CharGene"));
    wire(QStringLiteral("cmdOuvrirA"), QStringLiteral("ChargeAr"));
    wire(QStringLiteral("cmdSauverG"), QStringLiteral("SaveJourgé"), hideFields);
    wire(QStringLiteral("cmdSauverA"), QStringLiteral("SaveArchi"));
    wire(QStringLiteral("cmdImprimer"), QStringLiteral("Imprimer"));
    wire(QStringLiteral("cmdNewJ"), QStringLiteral("Creer"), hideFields);
    wire(QStringLiteral("cmdExit"), QStringLiteral("Quitter"));
    if (QPushButton *tab = m_buttons.value(QStringLiteral("cmdTab")))
        connect(tab, &QPushButton::clicked, this, [this] { cmdTabSwitch(); });
}

// ------------------------------------------------------------ EditorHost

void EditorWindow::redraw()
{
    normaliseBoxes(g_BoxValues, m_layout);
    m_surface->update();
}

void EditorWindow::placeField()
{
    const auto &p = m_layout.placements[g_CurrentBoxNumber];
    if (!p)
        return; // a box without an entry changes nothing
    if (p->kind == FieldKind::List) {
        comboVisible();
        placeWidget(m_combo1, p->left, p->top, p->width, std::nullopt);
    } else {
        texteVisible();
        setText1Geometry(p->left, p->top, p->width, p->height);
        if (p->maxLength)
            m_text1->setTypingLimit(*p->maxLength);
    }
}

void EditorWindow::texteVisible()
{
    m_combo1->hide();
    m_text1->show();
    m_text1->setFocus(Qt::OtherFocusReason);
}

void EditorWindow::comboVisible()
{
    m_text1->hide();
    m_combo1->show();
    m_combo1->setFocus(Qt::OtherFocusReason);
}

QString EditorWindow::text1() const { return m_text1->text(); }
void EditorWindow::setText1(const QString &text) { m_text1->setProgramText(text); }
bool EditorWindow::text1Visible() const { return m_text1->isVisibleTo(m_surface); }
void EditorWindow::setText1MaxLength(int length) { m_text1->setTypingLimit(length); }

void EditorWindow::setText1Geometry(int left, int top, int width, std::optional<int> height)
{
    // The list has a fixed height; the text field keeps the one it had when none is given.
    if (!height && m_text1->height() <= 0)
        height = 300;
    placeWidget(m_text1, left, top, width, height);
}

void EditorWindow::selectAllText1()
{
    m_text1->setSelStart(0);
    m_text1->setSelLength(int(m_text1->text().size()));
}

void EditorWindow::setText1SelLength(int length)
{
    m_text1->setSelLength(length);
}

void EditorWindow::setComboSelLength(int length)
{
    m_combo1->setSelLength(length);
}

QString EditorWindow::comboText() const { return m_combo1->currentText(); }
void EditorWindow::setComboText(const QString &text) { m_combo1->setProgramText(text); }
bool EditorWindow::comboIsVisible() const { return m_combo1->isVisibleTo(m_surface); }
void EditorWindow::clearComboList() { m_combo1->clearList(); }

void EditorWindow::selectAllCombo()
{
    m_combo1->edit()->setCursorPosition(0);
    m_combo1->setSelLength(int(m_combo1->currentText().size()));
}

QString EditorWindow::rosterText() const { return m_cmbRlt->currentText(); }
void EditorWindow::setRosterText(const QString &text) { m_cmbRlt->setEditText(text); }
void EditorWindow::clearRosterList()
{
    const QString t = m_cmbRlt->currentText();
    m_cmbRlt->clear();
    m_cmbRlt->setEditText(t);
}

void EditorWindow::setDayDate(const QDate &date)
{
    g_DayDate = date;
    m_dtPicker->setDisplayFormat(QStringLiteral("dd/MM/yy"));
    m_dtPicker->setDate(date);
}

QString EditorWindow::mentionCaption() const { return m_labelbis->text(); }
void EditorWindow::setMentionCaption(const QString &caption) { m_labelbis->setText(caption); }
void EditorWindow::setMentionVisible(bool visible) { m_labelbis->setVisible(visible); }

void EditorWindow::setBusy(bool busy)
{
    if (busy)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
}

void EditorWindow::setHelpContext(int context)
{
    m_helpContext = context;
}

QString EditorWindow::tabCaption() const
{
    QPushButton *b = m_buttons.value(QStringLiteral("cmdTab"));
    return b ? b->text() : QString();
}

void EditorWindow::setTabCaption(const QString &caption)
{
    if (QPushButton *b = m_buttons.value(QStringLiteral("cmdTab")))
        b->setText(caption);
}

// ------------------------------------------------------------ lifecycle

void EditorWindow::load()
{
    setActiveEditor(this);
    setDialogParent(this);
    Demarr_age(*this, *m_layout.placements[58]);
}

void EditorWindow::clickHandling(bool replay)
{
    // 1. The print positions are loaded on first use.
    ensurePrintTableLoaded();
    const int leaving = g_CurrentBoxNumber;
    // 2. A new traction unit typed into the list being left.
    if (isEngineBox(leaving) && g_OptEneng == 1) {
        if (!m_combo1->currentText().isEmpty()) {
            Traitement_Engins();
            g_NewEngine = g_BoxValues[leaving];
            SavListeEngins();
        }
        m_combo1->clearList();
    }
    // 3. A new station.
    if (isStationListBox(leaving) && g_OptEnaug == 1 && !m_combo1->currentText().isEmpty()) {
        g_NewStation = m_combo1->currentText();
        m_combo1->clearList();
        g_NewStation = g_NewStation.left(5);
        SaveListeGares();
    }
    // 4. The box under the point; a later rectangle wins.
    const int hit = m_layout.hitTest(m_clickX, m_clickY);
    if (hit >= 0)
        g_CurrentBoxNumber = hit;
    const int box = g_CurrentBoxNumber;
    // 5. Help.
    Aide_Context();
    // 6. A click toggles a mark; a command that runs the handling again never does.
    if (!replay && isMarkBox(box)) {
        if (!g_BoxValues[box].isEmpty()) {
            m_text1->setProgramText(QString());
            g_BoxValues[box].clear();
        } else {
            m_text1->setProgramText(QStringLiteral("x"));
            g_BoxValues[box] = QStringLiteral("x");
            m_text1->setCursorPosition(1);
        }
    }
    // 7. Engine tab mode on the engine boxes of the train lines.
    const bool engineLine = isLineEngineBox(box);
    setTabCaption(engineLine ? QStringLiteral("Tab E") : QStringLiteral("Tab N"));
    g_TabMode = engineLine ? 1 : 0;
    // 8, 9. The field over the box; an engine box in its normal form.
    placeField();
    Traitement_Engins();
    // 10. The field shows the box's value, all of it selected.
    if (m_text1->isVisibleTo(m_surface)) {
        m_text1->setSelLength(0);
        m_text1->setProgramText(g_BoxValues[box]);
        m_text1->setSelLength(int(m_text1->text().size()));
    }
    if (m_combo1->isVisibleTo(m_surface)) {
        m_combo1->setSelLength(0);
        m_combo1->setProgramText(g_BoxValues[box]);
        m_combo1->setSelLength(int(m_combo1->currentText().size()));
    }
    // 11.
    redraw();
}

void EditorWindow::activation()
{
    // The Help entry's state is "off": it is never checked. The mark of the
    // current box is left as it is: the click handling run below never toggles.
    if (QAction *help = m_actions.value(QStringLiteral("Help")))
        help->setChecked(false);
    m_surface->update();
    hideVerso();
    if (g_PreviewOpen) {
        closeRectoPreview();
        g_PreviewOpen = false;
    }
    clickHandling(true);
}

bool EditorWindow::event(QEvent *e)
{
    if (e->type() == QEvent::WindowActivate) {
        const bool ignored = ActivationTracker::instance().takeIgnoredActivation();
        const bool r = QMainWindow::event(e);
        if ((!ignored || !m_activatedOnce) && activeEditor() == this) {
            m_activatedOnce = true;
            activation();
        }
        return r;
    }
    return QMainWindow::event(e);
}

void EditorWindow::showEvent(QShowEvent *e)
{
    QMainWindow::showEvent(e);
    // The first showing activates the window even where no window manager
    // hands out the activation.
    if (!m_activatedOnce) {
        QTimer::singleShot(0, this, [this] {
            if (!m_activatedOnce && activeEditor() == this) {
                m_activatedOnce = true;
                activation();
            }
        });
    }
}

bool EditorWindow::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() == QEvent::Show && m_dtPicker && watched == m_dtPicker->calendarWidget()) {
        // The date picker's own calendar opens: the floating fields go.
        m_combo1->hide();
        m_text1->hide();
        m_dtPicker->setDisplayFormat(QStringLiteral("dd/MM/yy"));
    }
    return QMainWindow::eventFilter(watched, e);
}

void EditorWindow::closeEvent(QCloseEvent *e)
{
    if (!g_Echelle && !m_quitting) {
        cmdQuitter();
    }
    e->accept();
}

// ------------------------------------------------------------ commands

void EditorWindow::cmdQuitter()
{
    // Ends the program at once; nothing is saved.
    m_quitting = true;
    QApplication::exit(0);
}

void EditorWindow::cmdHelp()
{
    openHelpFile(dataFolder(), QStringLiteral("AideVopal1"), 0);
}

void EditorWindow::cmdTabSwitch()
{
    if (g_TabMode == 0) {
        setTabCaption(QStringLiteral("Tab E"));
        g_TabMode = 1;
        g_CurrentBoxNumber = 82;
        comboVisible();
        const BoxPlacement &p = m_layout.tabEnginePlacement;
        placeWidget(m_combo1, p.left, p.top, p.width, std::nullopt);
        m_combo1->setProgramText(g_BoxValues[82]);
        m_combo1->edit()->selectAll();
    } else if (g_TabMode == 1) {
        setTabCaption(QStringLiteral("Tab N"));
        g_TabMode = 0;
        g_CurrentBoxNumber = 58;
        m_text1->setTypingLimit(7);
        texteVisible();
        const BoxPlacement &p = m_layout.tabNormalPlacement;
        setText1Geometry(p.left, p.top, p.width, p.height);
    }
}

void EditorWindow::showCalendar()
{
    showCalendarWindow(this);
}

void EditorWindow::lookUpAutomatism()
{
    Automatisme();
}

void EditorWindow::cmdPrinterSetup()
{
    dialogs().printerSetup();
    m_surface->update();
}

} // namespace vopal
