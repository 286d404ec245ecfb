#include "editorwindow.h"
#include "fields.h"
#include "formsurface.h"
#include "surface.h"
#include "calendarwindow.h"
#include "demarrage.h"
#include "engineedit.h"
#include "helpcontext.h"
#include "automatisms/ui/frmautomatisme.h"
#include "conversion/ui/frmgestiondossier.h"
#include "conversion/ui/frmgestionfichier.h"
#include "conversion/ui/wizard.h"
#include "core/boxmap.h"
#include "core/daycommands.h"
#include "core/dayfile.h"
#include "core/reflists.h"
#include "core/ui/aboutbox.h"
#include "core/ui/activation.h"
#include "core/ui/identitydialog.h"
#include "core/ui/listeditor.h"
#include "core/ui/optionsdialog.h"
#include "core/startup.h"
#include "core/ui/previewcontainer.h"
#include "printing/ui/paramtransfer.h"
#include "printing/ui/printerfont.h"
#include "printing/ui/rectoprint.h"
#include "preview/ui/previewwindow.h"
#include "tuning/ui/mockupwindow.h"
#include "tuning/ui/tuningdialogs.h"
#include "platform/dialogs.h"
#include "platform/helpviewer.h"
#include "platform/ui/qtdialogs.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QDateEdit>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

namespace vopal {

namespace {

// One for every editor window: only one of them is shown at a time.
ActivationSource &activationSource()
{
    static ActivationSource *source = new ActivationSource;
    return *source;
}

const QColor kWhite(0xFF, 0xFF, 0xFF);


// F1 pressed, or about to be (the shortcut check that comes first).
bool isHelpKey(QEvent *e)
{
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::ShortcutOverride)
        return false;
    const auto *k = static_cast<QKeyEvent *>(e);
    return k->key() == Qt::Key_F1 && k->modifiers() == Qt::NoModifier;
}

} // namespace

EditorWindow::EditorWindow(AppContext &context, const EditorLayout &layout, QWidget *parent)
    : QMainWindow(parent), m_ctx(context), m_layout(layout)
{
    setObjectName(layout.windowName);
    setWindowTitle(layout.caption);
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Watching the activations from now on, so that the first one is placed.
    activationSource();
    m_surface = new FormSurface(context.day, layout, this);
    setCentralWidget(m_surface);
    buildControls();
    buildMenus();
    applyLayoutMenus();
    wireFields();
    connectDay();
    setFixedSize(sizeHint());
    // The switches between windows are watched from the start.
    activationSource();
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
    if (windows().rectoEditorIfAny() == this)
        windows().setRectoEditor(nullptr);
}

void EditorWindow::connectDay()
{
    // The surface shows the day: every change repaints it.
    connect(&day(), &DayModel::changed, m_surface, qOverload<>(&QWidget::update));
    // The date picker shows the date of the day; a date the driver picks is the day's.
    connect(&day(), &DayModel::dateChanged, this, [this](const QDate &d) {
        if (d.isValid() && m_dtPicker->date() != d)
            m_dtPicker->setDate(d);
    });
    // A window made while the day is open shows its date and mention at once.
    if (day().date().isValid())
        m_dtPicker->setDate(day().date());
    m_labelbis->setText(day().mention());
    m_labelbis->setVisible(!day().mention().isEmpty());
    connect(m_dtPicker, &QDateEdit::dateChanged, this, [this](const QDate &d) { day().setDate(d); });
    // The mention of the day's file name shows beside the day number.
    connect(&day(), &DayModel::mentionChanged, this, [this](const QString &m) {
        m_labelbis->setText(m);
        m_labelbis->setVisible(!m.isEmpty());
    });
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
    // Seen before the box's own handling, where any key moves the editing to
    // the name: F1 opens the help and leaves the editing where it is.
    m_cmbRlt->installEventFilter(this);
    m_cmbRlt->setFont(surfaceFont(m_layout));
    m_cmbRlt->setBackground(kWhite);
    placeWidget(m_cmbRlt, m_layout.rosterBox);

    m_dtPicker = new QDateEdit(m_surface);
    m_dtPicker->setObjectName(QStringLiteral("DTPicker1"));
    m_dtPicker->setDisplayFormat(QStringLiteral("dd/MM/yy"));
    m_dtPicker->setCalendarPopup(true);
    // Every date a day file can hold: a date outside the picker's range
    // would be moved into it without a word.
    m_dtPicker->setDateRange(firstDayDate(), lastDayDate());
    m_dtPicker->setToolTip(QStringLiteral("Cliquez sur la flêche pour afficher le calendrier"));
    placeWidget(m_dtPicker, m_layout.datePicker);
    {
        // The date fits the picker beside its arrow (one measure tells the
        // size that fits: the width of a text grows with its font).
        QFont f = surfaceFont(m_layout);
        const int px = f.pixelSize();
        const int room = m_dtPicker->width() - 26;
        const int wide = QFontMetrics(f).horizontalAdvance(QStringLiteral("00/00/00"));
        if (wide > room && wide > 0)
            f.setPixelSize(qMax(7, px * room / wide));
        m_dtPicker->setFont(f);
    }
    // Opening the picker's calendar hides the floating fields. The calendar is
    // made when the driver first opens it, not with the window. F1 in the
    // picker opens the help like anywhere else in the editor.
    m_dtPicker->installEventFilter(this);

    m_labelbis = new QLabel(m_surface);
    m_labelbis->setObjectName(QStringLiteral("Labelbis"));
    m_labelbis->setFont(surfaceFont(m_layout));
    placeWidget(m_labelbis, m_layout.mentionLabel);
    if (m_layout.mentionColour) {
        QPalette p = m_labelbis->palette();
        p.setColor(QPalette::Window, *m_layout.mentionColour);
        m_labelbis->setPalette(p);
        m_labelbis->setAutoFillBackground(true);
    }
    m_labelbis->hide();

    for (const ButtonPlace &b : m_layout.buttons) {
        auto *btn = new QPushButton(b.caption, m_surface);
        btn->setObjectName(b.name);
        btn->setFocusPolicy(Qt::NoFocus);
        placeWidget(btn, b.rect);
        if (b.colour) {
            QPalette p = btn->palette();
            p.setColor(QPalette::Button, *b.colour);
            btn->setPalette(p);
        }
        // The caption fits the button: a long one is drawn smaller. A font
        // given in points keeps its size on the layout's screen (20 twips a
        // point). One measure at the starting size tells the size that fits
        // (the width of a text grows with the size of its font); loading a
        // font per size tried would slow the start.
        QFont f = btn->font();
        if (!b.fontFamily.isEmpty())
            f.setFamily(b.fontFamily);
        f.setBold(b.bold);
        const int px = b.fontPoints > 0 ? qRound(b.fontPoints * 20 / m_layout.twipsPerPixel) : 11;
        f.setPixelSize(px);
        const int room = btn->width() - 6;
        const int wide = QFontMetrics(f).horizontalAdvance(b.caption);
        if (wide > room && wide > 0)
            f.setPixelSize(qMax(7, px * room / wide));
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
        a->setEnabled(false); // an entry without a handler shows, greyed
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
    addCommand(fichier, QStringLiteral("G_estionFchiers"), QStringLiteral("Gestion des fichiers"),
               [this] { showGestionFichier(this); });
    QMenu *charger = fichier->addMenu(QStringLiteral("&Ouvrir"));
    charger->setObjectName(QStringLiteral("Charger"));
    addCommand(charger, QStringLiteral("CharGene"), QStringLiteral("Journée Génerique"), [this] { CharGene(); });
    addCommand(charger, QStringLiteral("ChargeAr"), QStringLiteral("Journée Archive"), [this] { ChargeAr(); });
    QMenu *sauve = fichier->addMenu(QStringLiteral("Sauvegarder "));
    sauve->setObjectName(QStringLiteral("Sauvegarde"));
    addCommand(sauve, QStringLiteral("SaveJourgé"), QStringLiteral("Journée Génerique"), [this] { SaveJourge(); });
    addCommand(sauve, QStringLiteral("SaveArchi"), QStringLiteral("Journée Archive"), [this] { SaveArchi(); });
    addCommand(fichier, QStringLiteral("Creer"), QStringLiteral("Nouvelle Journée"), [this] { Creer(); });
    addCommand(fichier, QStringLiteral("ConvertVoltane"), QStringLiteral("Convertisseur Voltane"), [this] {
        setBusy(true);
        showConversionWizard(this);
        setBusy(false);
    });
    addCommand(fichier, QStringLiteral("A_propos"), QStringLiteral("A propos de Vopal"), [] { showAboutBox(); });

    topCommand(QStringLiteral("AffEcran"), QStringLiteral("Vue BS"),
               [this] { openRectoPreview(m_ctx, m_layout.kind, previewPlacement(), this); });
    topCommand(QStringLiteral("Imprimer"), QStringLiteral("Imprimer"), [this] { cmdPrint(); });
    topCommand(QStringLiteral("ModCar"), QStringLiteral("Modifier le cartouche A"), [this] {
        showIdentityDialog(day(), settings(), false, this);
        redraw();
    });

    QMenu *regla = top(QStringLiteral("Regla"), QStringLiteral("Reglages"));
    if (!m_layout.scaleCaption.isEmpty())
        addCommand(regla, QStringLiteral("Echelle"), m_layout.scaleCaption, [this] { Echelle(); });
    addCommand(regla, QStringLiteral("Police"), QStringLiteral("&Choix Police"), [this] { Police_Recto(settings()); });
    addCommand(regla, QStringLiteral("Centrage_bulletin"), QStringLiteral("Centrage du bulletin"),
               [this] { showRectoCentring(m_ctx, this); });
    addCommand(regla, QStringLiteral("ReglaBul"), QStringLiteral("Du bulletin sur l'imprimante"),
               [this] { showRectoTuningMockup(m_ctx, this); });
    addCommand(regla, QStringLiteral("ConfgImp"), QStringLiteral("Configuration de l'impression"),
               [this] { cmdPrinterSetup(); });
    addCommand(regla, QStringLiteral("ImportPara"), QStringLiteral("Importer les paramètres d'imprimante"),
               [this] { showImportDialog(m_ctx.table, this); });
    addCommand(regla, QStringLiteral("ExportPara"), QStringLiteral("Sauver les paramètres d'imprimante"),
               [this] { showExportDialog(this); });
    addCommand(regla, QStringLiteral("O_ptions"), QStringLiteral("Options"), [this] {
        showOptionsDialog(settings());
        // The engine list may have changed: the list field reloads at its next opening.
        clearComboList();
    });

    QMenu *listes = top(QStringLiteral("L_istes"), QStringLiteral("GestionListes"));
    addCommand(listes, QStringLiteral("A_utomatisme"), QStringLiteral("Automatisme"), [] { showAutomatismWindow(); });
    addCommand(listes, QStringLiteral("E_ngins"), QStringLiteral("Engins"), [this] { Liste_Engins(settings()); });
    addCommand(listes, QStringLiteral("G_ares"), QStringLiteral("Gares"), [this] { Liste_Gares(settings()); });
    addCommand(listes, QStringLiteral("T_ache"), QStringLiteral("Tâches"), [this] { Liste_Taches(settings()); });
    addCommand(listes, QStringLiteral("C_ategorie"), QStringLiteral("Catégories"), [this] { Liste_Categories(settings()); });
    addCommand(listes, QStringLiteral("I_ndCompo"), QStringLiteral("IndiceCompo"), [this] { Liste_IndCompo(settings()); });
    addCommand(listes, QStringLiteral("A_gentSeul"), QStringLiteral("AgentSeul"), [this] { Liste_Agentseul(settings()); });

    topCommand(QStringLiteral("Gestion_Dossiers"), QStringLiteral("GestionDossiers"), [this] {
        showGestionDossier(settings(), m_ctx.files, this);
        // The floating field goes back over the current box.
        TabulationSouris();
    });

    QMenu *effacer = top(QStringLiteral("Effacer"), QStringLiteral("Effacer"));
    addCommand(effacer, QStringLiteral("EffaceA"), QStringLiteral("Effacer le cadre A"), [this] {
        EffaceA(day(), m_copies);
        blockChanged(1, 8);
    });
    addCommand(effacer, QStringLiteral("EffaceB1"), QStringLiteral("Effacer le cadre B 1"), [this] {
        EffaceB1(day(), m_copies);
        blockChanged(9, 12);
    });
    addCommand(effacer, QStringLiteral("EffaceB2"), QStringLiteral("Effacer le cadre B 2"), [this] {
        EffaceB2(day(), m_copies);
        blockChanged(13, 49);
    });
    addCommand(effacer, QStringLiteral("EffaceB3"), QStringLiteral("Effacer le cadre B 3"), [this] {
        EffaceB3(day(), m_copies, m_layout.b3EraseLast);
        blockChanged(50, m_layout.b3EraseLast, false);
    });
    addCommand(effacer, QStringLiteral("EffaceC"), QStringLiteral("Effacer le cadre C"), [this] {
        EffaceC(day(), m_copies);
        blockChanged(57, 272);
    });
    QMenu *retablit = top(QStringLiteral("Rétablit"), QStringLiteral("Rétablir"));
    addCommand(retablit, QStringLiteral("RetablitA"), QStringLiteral("Rétablir le cadre A"), [this] {
        Retablit_A(day(), m_copies);
        blockChanged(1, 8);
    });
    addCommand(retablit, QStringLiteral("RétablitB1"), QStringLiteral("Rétablir le cadre B1"), [this] {
        RetablitB1(day(), m_copies);
        blockChanged(9, 12);
    });
    addCommand(retablit, QStringLiteral("RétablitB2"), QStringLiteral("Rétablir le cadre B2"), [this] {
        RetablitB2(day(), m_copies);
        blockChanged(13, 49);
    });
    addCommand(retablit, QStringLiteral("RétablitB3"), QStringLiteral("Rétablir le cadre B3"), [this] {
        RetablitB3(day(), m_copies);
        blockChanged(50, m_layout.b3EraseLast, false);
    });
    addCommand(retablit, QStringLiteral("RétablitC"), QStringLiteral("Rétablir le cadre C"), [this] {
        RetablitC(day(), m_copies);
        blockChanged(57, 272);
    });

    topCommand(QStringLiteral("V_erso"), QStringLiteral("Verso"),
               windows().versoEditorRegistered() ? std::function<void()>([this] { cmdVerso(); }) : nullptr);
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
    wire(QStringLiteral("cmdQuit"), QStringLiteral("Quitter"));
    if (QPushButton *tab = m_buttons.value(QStringLiteral("cmdTab")))
        connect(tab, &QPushButton::clicked, this, [this] { cmdTabSwitch(); });
}

void EditorWindow::applyLayoutMenus()
{
    // The commands keep their standard names for the program; the window
    // shows its layout's names, captions and order.
    for (const MenuText &t : m_layout.menuTexts) {
        QAction *a = m_actions.value(t.command);
        QMenu *menu = a ? nullptr : menuBar()->findChild<QMenu *>(t.command);
        QObject *item = a ? static_cast<QObject *>(a) : menu;
        if (!item)
            continue;
        if (!t.name.isEmpty()) {
            item->setObjectName(t.name);
            if (a)
                m_actions.insert(t.name, a);
        }
        if (!t.caption.isNull())
            (a ? a : menu->menuAction())->setText(t.caption);
    }
    if (m_layout.narrowMenuBar) {
        // The titles at the size they have on the screen the layout is drawn
        // for, whatever the screen's dots per inch, and closer together.
        QMenuBar *bar = menuBar();
        QFont f = bar->font();
        if (f.pointSizeF() > 0) {
            f.setPixelSize(qRound(f.pointSizeF() * 20 / m_layout.twipsPerPixel));
            bar->setFont(f);
        }
        bar->setStyleSheet(QStringLiteral("QMenuBar { spacing: 0px; } QMenuBar::item { padding: 1px 3px; }"));
    }
    for (const MenuOrder &o : m_layout.menuOrder) {
        QAction *moved = m_actions.value(o.command);
        QAction *before = m_actions.value(o.before);
        if (!moved || !before)
            continue;
        if (auto *holder = qobject_cast<QWidget *>(before->parent())) {
            if (holder->actions().contains(moved))
                holder->insertAction(before, moved);
        }
    }
}

// ------------------------------------------------------------ drawing and placement

void EditorWindow::redraw()
{
    day().editBoxes([this](BoxValues &b) { normaliseBoxes(b, m_layout); });
    m_surface->update();
}

void EditorWindow::TabulationSouris()
{
    const auto &p = m_layout.placements[size_t(m_edit.currentBox)];
    if (!p)
        return; // a box without an entry changes nothing
    if (p->kind == FieldKind::List) {
        ComboVisible();
        placeWidget(m_combo1, p->left, p->top, p->width, std::nullopt);
    } else {
        TexteVisible();
        setText1Geometry(p->left, p->top, p->width, p->height);
        if (p->maxLength)
            m_text1->setTypingLimit(*p->maxLength);
    }
}

void EditorWindow::TexteVisible()
{
    m_combo1->hide();
    m_text1->show();
    m_text1->raise();
    m_text1->takeFocus();
}

void EditorWindow::ComboVisible()
{
    m_text1->hide();
    m_combo1->show();
    m_combo1->raise();
    m_combo1->takeFocus();
}

void EditorWindow::loadFieldFromBox()
{
    const QString value = day().box(m_edit.currentBox);
    if (m_text1->isVisibleTo(m_surface)) {
        m_text1->setSelLength(0);
        m_text1->setProgramText(value);
        m_text1->setSelLength(int(m_text1->text().size()));
    }
    if (m_combo1->isVisibleTo(m_surface)) {
        m_combo1->setSelLength(0);
        m_combo1->setProgramText(value);
        m_combo1->setSelLength(int(m_combo1->currentText().size()));
    }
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
    // A field lower than its text would show half letters: it is made as high
    // as its font needs (the form's places of the name and the times are lower).
    const int least = m_text1->fontMetrics().height() + 4;
    if (m_text1->height() < least)
        m_text1->resize(m_text1->width(), least);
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

void EditorWindow::showEditor()
{
    show();
    raise();
    activateWindow();
}

void EditorWindow::setBusy(bool busy)
{
    if (busy)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
}

void EditorWindow::openHelp()
{
    openHelpFile(dataFolder(), QStringLiteral("AideVopal1"), m_helpContext);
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

void EditorWindow::blockChanged(int first, int last, bool listFollows)
{
    redraw();
    const int box = m_edit.currentBox;
    if (box < first || box > last)
        return;
    // The field over a box of the block shows what that box now holds.
    const QString value = day().box(box);
    if (listFollows)
        m_combo1->setProgramText(value);
    m_text1->setProgramText(value);
}

// ------------------------------------------------------------ lifecycle

void EditorWindow::load()
{
    windows().setRectoEditor(this);
    setDialogParent(this);
    Demarr_age(*this);
}

void EditorWindow::clickHandling(bool replay)
{
    DayModel &d = day();
    const Options &opt = settings().options;
    // The print positions are loaded on first use.
    ensureParamsLoaded(m_ctx.table);
    const int leaving = m_edit.currentBox;
    // A new traction unit typed into the list being left joins its list.
    if (isEngineBox(leaving) && opt.eneng == 1) {
        if (!m_combo1->currentText().isEmpty()) {
            Traitement_Engins(*this);
            SavListeEngins(d.box(leaving), settings().enginListFile);
        }
        m_combo1->clearList();
    }
    // A new station too.
    if (isStationListBox(leaving) && opt.enaug == 1 && !m_combo1->currentText().isEmpty()) {
        const QString station = m_combo1->currentText().left(5);
        m_combo1->clearList();
        if (SaveListeGares(station))
            m_combo1->clearList();
    }
    // The box under the point; a later rectangle wins.
    const int hit = m_layout.hitTest(m_clickX, m_clickY);
    if (hit >= 0)
        m_edit.currentBox = hit;
    const int box = m_edit.currentBox;
    Aide_Context(*this);
    // A click toggles a mark; a command that runs the handling again never does.
    if (!replay && isMarkBox(box)) {
        if (!d.box(box).isEmpty()) {
            m_text1->setProgramText(QString());
            d.setBox(box, QString());
        } else {
            m_text1->setProgramText(QStringLiteral("x"));
            d.setBox(box, QStringLiteral("x"));
            m_text1->setCursorPosition(1);
        }
    }
    // Engine tab mode on the engine boxes of the train lines.
    const bool engineLine = isLineEngineBox(box);
    setTabCaption(engineLine ? m_layout.tabEngineCaption : m_layout.tabNormalCaption);
    m_edit.tabMode = engineLine ? 1 : 0;
    // The field over the box; an engine box in its normal form.
    TabulationSouris();
    Traitement_Engins(*this);
    loadFieldFromBox();
    redraw();
}

void EditorWindow::activation()
{
    try {
        activationSteps();
    } catch (const std::exception &) {
        // Some layouts give up when the activation fails; the others leave it.
        if (m_layout.activationFailureEnds) {
            MessageRessourcesSaturees();
            cmdQuitter();
        }
    }
}

void EditorWindow::activationSteps()
{
    // The Help entry's state is "off": it is never checked. The mark of the
    // current box is left as it is: the click handling run below never toggles.
    if (QAction *help = m_actions.value(QStringLiteral("Help")))
        help->setChecked(false);
    m_surface->update();
    if (VersoEditorView *verso = windows().loadedVersoEditor())
        verso->hideVerso();
    if (previewOpen()) {
        unloadPreviewContainer();
        setPreviewOpen(false);
    }
    clickHandling(true);
}

bool EditorWindow::event(QEvent *e)
{
    if (e->type() == QEvent::WindowActivate) {
        const bool ignored = !activationSource().switchFromAnotherWindow(this);
        const bool r = QMainWindow::event(e);
        if ((!ignored || !m_activatedOnce) && windows().rectoEditorIfAny() == this) {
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
            if (!m_activatedOnce && windows().rectoEditorIfAny() == this) {
                m_activatedOnce = true;
                activation();
            }
        });
    }
}

bool EditorWindow::eventFilter(QObject *watched, QEvent *e)
{
    if ((watched == m_dtPicker || watched == m_cmbRlt) && isHelpKey(e)) {
        if (e->type() == QEvent::KeyPress)
            openHelp();
        e->accept();
        return true;
    }
    if (watched == m_dtPicker && !m_calendarWatched
        && (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::KeyPress)) {
        // The calendar opens from here: watch it from its making on.
        m_dtPicker->calendarWidget()->installEventFilter(this);
        m_calendarWatched = true;
    }
    if (e->type() == QEvent::Show && m_calendarWatched && watched == m_dtPicker->calendarWidget()) {
        // The date picker's own calendar opens: the floating fields go.
        m_combo1->hide();
        m_text1->hide();
        m_dtPicker->setDisplayFormat(QStringLiteral("dd/MM/yy"));
    }
    return QMainWindow::eventFilter(watched, e);
}

void EditorWindow::keyPressEvent(QKeyEvent *e)
{
    // A key no control of the window took: F1 opens the help.
    if (e->key() == Qt::Key_F1 && e->modifiers() == Qt::NoModifier) {
        openHelp();
        return;
    }
    QMainWindow::keyPressEvent(e);
}

void EditorWindow::closeEvent(QCloseEvent *e)
{
    // Closing the editor ends the program, unless a switch of layout is
    // replacing it by another editor.
    if (!m_switchingLayout && !m_quitting)
        cmdQuitter();
    e->accept();
}

// ------------------------------------------------------------ commands

void EditorWindow::showOpenOutcome(const OpenOutcome &outcome)
{
    if (outcome.rosterListStale)
        clearRosterList();
    if (outcome.rosterText)
        setRosterText(*outcome.rosterText);
}

void EditorWindow::CharGene()
{
    DayFiles &files = m_ctx.files;
    const QString previous = settings().hdGenerique;
    setBusy(true);

    const OpenOutcome opened = Ouvre_Gene(day(), settings(), files);
    // The verso editor of the day before goes with it.
    if (opened.chosen)
        windows().unloadVersoEditor();
    showOpenOutcome(opened);

    // The main engine of line 1 becomes current, engine tab mode.
    clickAt(m_layout.reopenClickPoint.x(), m_layout.reopenClickPoint.y());
    // The roster box shows the roster folder in use: the opened day's
    // folder, or the one in use before when nothing was opened.
    setRosterText(files.loadError == 1 ? previous : files.folderText);
    if (settings().options.calendarOn() && files.loadError == 0)
        showCalendar();
    if (files.loadError == 1) {
        files.loadError = 0;
        settings().hdGenerique = previous;
    }
    setBusy(false);
}

void EditorWindow::ChargeAr()
{
    DayFiles &files = m_ctx.files;
    setBusy(true);
    const QString previous = settings().hdArchive;

    const OpenOutcome opened = Ouvre_Archive(day(), settings(), files);
    if (opened.chosen)
        windows().unloadVersoEditor();
    showOpenOutcome(opened);

    m_edit.tabMode = 0;
    cmdTabSwitch();
    if (files.loadError == 1) {
        files.loadError = 0;
        settings().hdArchive = previous;
        replayClick();
        if (m_edit.currentBox == 0)
            selectAllCombo();
    }
    setBusy(false);
}

void EditorWindow::SaveJourge()
{
    Sauve_Jourgene(day(), settings(), m_ctx.files);
    replayClick();
}

void EditorWindow::SaveArchi()
{
    // The day is saved as the surface shows it, cuts included.
    redraw();
    Sauve_Archive(day(), settings(), m_ctx.files);
    replayClick();
}

void EditorWindow::Creer()
{
    const MsgResult r = showMessage(applicationTitle(), QStringLiteral(" NOUVELLE JOURNEE ?"), MsgIcon::None,
                                    MsgButtons::OkCancel, MsgResult::Ok);
    if (r != MsgResult::Ok) {
        replayClick();
        return;
    }
    ensureParamsLoaded(m_ctx.table);
    newDay(day(), m_copies);
    windows().unloadVersoEditor();
    clearComboList();
    m_edit.tabMode = 0;
    m_edit.currentBox = 58;
    // The field is emptied once the train number of line 1 is current, so
    // that no box of the identity block (kept by a new day) is touched.
    m_text1->setProgramText(QString());
    const BoxPlacement &p = m_layout.startPlacement;
    setText1MaxLength(p.maxLength.value_or(7));
    TexteVisible();
    setText1Geometry(p.left, p.top, p.width, p.height);
    redraw();
}

void EditorWindow::cmdPrint()
{
    ensureParamsLoaded(m_ctx.table);
    if (showMessage(applicationTitle(), QStringLiteral(" IMPRIMER ?"), MsgIcon::None, MsgButtons::OkCancel,
                    MsgResult::Ok)
        != MsgResult::Ok) {
        replayClick();
        return;
    }
    setBusy(true);
    SortieImpimante(day(), settings(), m_ctx.table);
    setBusy(false);
}

void EditorWindow::cmdVerso()
{
    ensureParamsLoaded(m_ctx.table);
    windows().versoEditor().showVerso();
}

void EditorWindow::cmdQuitter()
{
    // Ends the program at once; nothing is saved.
    m_quitting = true;
    if (m_layout.quitUnloadsVerso)
        if (VersoEditorView *verso = windows().loadedVersoEditor())
            verso->hideVerso();
    QApplication::exit(0);
}

void EditorWindow::cmdHelp()
{
    openHelpFile(dataFolder(), QStringLiteral("AideVopal1"), 0);
}

void EditorWindow::cmdTabSwitch()
{
    if (m_edit.tabMode == 0) {
        setTabCaption(m_layout.tabEngineCaption);
        m_edit.tabMode = 1;
        m_edit.currentBox = 82;
        ComboVisible();
        const BoxPlacement &p = m_layout.tabEnginePlacement;
        placeWidget(m_combo1, p.left, p.top, p.width, std::nullopt);
        m_combo1->setProgramText(day().box(82));
        m_combo1->edit()->selectAll();
    } else if (m_edit.tabMode == 1) {
        setTabCaption(m_layout.tabNormalCaption);
        m_edit.tabMode = 0;
        m_edit.currentBox = 58;
        const BoxPlacement &p = m_layout.tabNormalPlacement;
        m_text1->setTypingLimit(p.maxLength.value_or(7));
        TexteVisible();
        setText1Geometry(p.left, p.top, p.width, p.height);
    }
}

void EditorWindow::showCalendar()
{
    showCalendarWindow(day(), this);
}

void EditorWindow::cmdPrinterSetup()
{
    // Every later printing of the run uses what the driver chose here.
    if (std::optional<PrinterChoice> chosen = dialogs().printerSetup(settings().printerChoice))
        settings().printerChoice = chosen;
    m_surface->update();
}

} // namespace vopal
