#include "editorwindow.h"
#include "fields.h"
#include "formsurface.h"
#include "surface.h"
#include "calendarwindow.h"
#include "demarrage.h"
#include "helpcontext.h"
#include "core/boxmap.h"
#include "core/daycommands.h"
#include "core/dayfile.h"
#include "core/engine.h"
#include "core/reflists.h"
#include "core/ui/activation.h"
#include "core/startup.h"
#include "core/ui/previewcontainer.h"
#include "core/ui/windowkit.h"
#include "printing/ui/rectoprint.h"
#include "platform/dialogs.h"
#include "platform/helpviewer.h"
#include "platform/ui/qtdialogs.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QDateEdit>
#include <QLineEdit>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

namespace vopal {

namespace {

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
    m_ctx.editors.activationSource();
    m_surface = new FormSurface(context.day, layout, this);
    setCentralWidget(m_surface);
    buildControls();
    buildMenus();
    applyLayoutMenus();
    wireFields();
    connectDay();
    setFixedSize(sizeHint());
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
    if (m_ctx.editors.rectoEditorIfAny() == this)
        m_ctx.editors.setRectoEditor(nullptr);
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
        // The date fits the picker beside its arrow.
        QFont f = surfaceFont(m_layout);
        fitCaptionFont(f, QStringLiteral("00/00/00"), m_dtPicker->width() - 26);
        m_dtPicker->setFont(f);
    }
    // Opening the picker's calendar hides the floating fields. The calendar is
    // made when the driver first opens it, not with the window. F1 in the
    // picker opens the help like anywhere else in the editor.
    m_dtPicker->installEventFilter(this);
    // A click on a part of the date selects that part (seen on its text).
    m_dtPickerText = m_dtPicker->findChild<QLineEdit *>();
    if (m_dtPickerText)
        m_dtPickerText->installEventFilter(this);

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
        // The caption fits the button. A font given in points keeps its size
        // on the layout's screen (20 twips a point).
        QFont f = btn->font();
        if (!b.fontFamily.isEmpty())
            f.setFamily(b.fontFamily);
        f.setBold(b.bold);
        f.setPixelSize(b.fontPoints > 0 ? qRound(b.fontPoints * 20 / m_layout.twipsPerPixel) : 11);
        fitCaptionFont(f, b.caption, btn->width() - 6);
        btn->setFont(f);
        m_buttons.insert(b.name, btn);
    }
}

void EditorWindow::buildMenus()
{
    QMenuBar *bar = menuBar();
    for (const CommandRow &row : commandTable()) {
        const QString name = QString::fromUtf16(row.name);
        const QString caption = row.caption ? QString::fromUtf16(row.caption) : m_layout.scaleCaption;
        // An entry without a caption is not on this layout (the scale switch).
        if (caption.isEmpty())
            continue;
        if (row.kind == CommandRow::Kind::PopupEntry) {
            addPopupEntry(row, name, caption);
            continue;
        }
        QMenu *holder = nullptr;
        if (row.menu) {
            const QAction *menuEntry = action(*row.menu);
            holder = menuEntry ? menuEntry->menu() : nullptr;
            if (!holder)
                qFatal("editor menu entry %s comes before its menu", qPrintable(name));
        }
        if (row.kind == CommandRow::Kind::Menu) {
            QMenu *m = holder ? holder->addMenu(caption) : bar->addMenu(caption);
            m->setObjectName(name);
            m_entries[size_t(row.command)] = m->menuAction();
            continue;
        }
        if (!row.run)
            qFatal("editor menu entry %s has no handler", qPrintable(name));
        QAction *a = holder ? holder->addAction(caption) : bar->addAction(caption);
        a->setObjectName(name);
        // The verso command works only where the run installed a verso editor.
        const bool available = row.command != Command::V_erso || m_ctx.editors.versoEditorRegistered();
        if (available)
            connect(a, &QAction::triggered, this, [this, run = row.run] { run(*this); });
        else
            a->setEnabled(false);
        m_entries[size_t(row.command)] = a;
        m_actions.insert(name, a);
    }
    wireButtons();
}

void EditorWindow::addPopupEntry(const CommandRow &row, const QString &name, const QString &caption)
{
    if (!m_popup) {
        m_popup = new QMenu(QStringLiteral("menuFlottant"), this);
        m_popup->setObjectName(QStringLiteral("mnuFlottant"));
    }
    QAction *target = row.repeats ? action(*row.repeats) : nullptr;
    if (!target)
        qFatal("pop-up entry %s repeats an entry this editor does not have", qPrintable(name));
    QAction *a = m_popup->addAction(caption);
    a->setObjectName(name);
    a->setEnabled(target->isEnabled());
    connect(a, &QAction::triggered, this, [target] {
        if (target->isEnabled())
            target->trigger();
    });
    connect(target, &QAction::enabledChanged, a, &QAction::setEnabled);
    m_entries[size_t(row.command)] = a;
    m_actions.insert(name, a);
}

void EditorWindow::wireButtons()
{
    for (const ButtonPlace &place : m_layout.buttons) {
        QPushButton *b = m_buttons.value(place.name);
        if (place.name == u"cmdTab") {
            connect(b, &QPushButton::clicked, this, [this] { cmdTabSwitch(); });
            continue;
        }
        const auto rows = buttonTable();
        const auto row = std::find_if(rows.begin(), rows.end(),
                                      [&](const ButtonRow &r) { return place.name == QStringView(r.button); });
        QAction *target = row != rows.end() ? action(row->runs) : nullptr;
        if (!target)
            qFatal("editor button %s runs no command of the editor", qPrintable(place.name));
        b->setEnabled(target->isEnabled());
        connect(target, &QAction::enabledChanged, b, &QPushButton::setEnabled);
        connect(b, &QPushButton::clicked, this, [this, target, hideFields = row->hidesFieldsFirst] {
            if (hideFields) {
                m_combo1->hide();
                m_text1->hide();
            }
            if (target->isEnabled())
                target->trigger();
        });
    }
}

QAction *EditorWindow::layoutEntry(Command command) const
{
    QAction *a = action(command);
    if (!a)
        qFatal("the layout %s names an editor entry it does not have (%s)", qPrintable(m_layout.windowName),
               qPrintable(QString::fromUtf16(commandRow(command).name)));
    return a;
}

void EditorWindow::applyLayoutMenus()
{
    // The commands keep their standard names for the program; the window
    // shows its layout's names, captions and order.
    for (const MenuText &t : m_layout.menuTexts) {
        QAction *a = layoutEntry(t.command);
        if (!t.name.isEmpty()) {
            if (QMenu *menu = a->menu()) {
                menu->setObjectName(t.name);
            } else {
                a->setObjectName(t.name);
                m_actions.insert(t.name, a);
            }
        }
        if (!t.caption.isNull())
            a->setText(t.caption);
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
        QAction *moved = layoutEntry(o.command);
        QAction *before = layoutEntry(o.before);
        auto *holder = qobject_cast<QWidget *>(before->parent());
        if (!holder || !holder->actions().contains(moved))
            qFatal("the layout %s moves an editor entry out of its menu (%s)", qPrintable(m_layout.windowName),
                   qPrintable(moved->objectName()));
        holder->insertAction(before, moved);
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
    showInFront(this);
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
    openHelpFile(m_ctx.settings.dataFolder(), QStringLiteral("AideVopal1"), m_helpContext);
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
    m_ctx.editors.setRectoEditor(this);
    setDialogParent(this);
    start();
}

void EditorWindow::start()
{
    m_edit.tabMode = TabMode::Normal;
    Demarr_age(m_ctx.printerQuestions, settings(), day(), this);
    // The roster folders may have changed: the roster box reads its list again.
    clearRosterList();
    // The train number of line 1.
    m_edit.currentBox = kFirstTrainNumberBox;
    const BoxPlacement &p = m_layout.startPlacement;
    setText1MaxLength(p.maxLength.value_or(7));
    setText1Geometry(p.left, p.top, p.width, p.height);
    setRosterText(settings().hdGenerique);
    redraw();
}

void EditorWindow::tidyEngine()
{
    if (Traitement_Engins(day(), m_edit.currentBox, settings().options))
        redraw();
}

bool EditorWindow::engineAsRead(int box) const
{
    const auto read = m_edit.enginesAsRead.constFind(box);
    return read != m_edit.enginesAsRead.cend() && *read == m_ctx.day.box(box);
}

void EditorWindow::tidyEngineUnlessAsRead()
{
    if (!engineAsRead(m_edit.currentBox))
        tidyEngine();
}

void EditorWindow::noteEnginesAsRead()
{
    m_edit.enginesAsRead.clear();
    for (int box = 0; box < kBoxCount; ++box)
        if (isEngineBox(box))
            m_edit.enginesAsRead.insert(box, day().box(box));
}

void EditorWindow::clickHandling(bool replay)
{
    DayModel &d = day();
    // The print positions are loaded on first use.
    ensureParamsLoaded(m_ctx.table, m_ctx.settings.dataFolder());
    // A new traction unit or station typed into the list being left joins its
    // list; an engine as the surface shows it, in its normal form and redrawn.
    const int leaving = m_edit.currentBox;
    const QString typed = m_combo1->currentText();
    // A designation still as its day file gave it is kept as it is.
    if (!engineAsRead(leaving) && tidyTypedEngine(d, settings(), leaving, typed))
        redraw();
    if (commitTypedItem(d, settings(), leaving, typed))
        m_combo1->clearList();
    // The box under the point; a later rectangle wins.
    const int hit = m_layout.hitTest(m_clickX, m_clickY);
    if (hit >= 0)
        m_edit.currentBox = hit;
    const int box = m_edit.currentBox;
    setHelpContext(Aide_Context(box));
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
    m_edit.tabMode = engineLine ? TabMode::Engine : TabMode::Normal;
    // The field over the box; an engine box in its normal form (a designation
    // read from the day file stays as the file has it).
    TabulationSouris();
    tidyEngineUnlessAsRead();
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
    if (QAction *help = action(Command::Help))
        help->setChecked(false);
    m_surface->update();
    if (VersoEditorView *verso = m_ctx.editors.loadedVersoEditor())
        verso->hideVerso();
    if (m_ctx.previews.open()) {
        m_ctx.previews.unloadContainer();
        m_ctx.previews.setOpen(false);
    }
    clickHandling(true);
}

bool EditorWindow::event(QEvent *e)
{
    if (e->type() == QEvent::WindowActivate) {
        const bool ignored = !m_ctx.editors.activationSource().switchFromAnotherWindow(this);
        const bool r = QMainWindow::event(e);
        if ((!ignored || !m_activatedOnce) && m_ctx.editors.rectoEditorIfAny() == this) {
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
            if (!m_activatedOnce && m_ctx.editors.rectoEditorIfAny() == this) {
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
    if (watched == m_dtPickerText && e->type() == QEvent::MouseButtonRelease) {
        // The part of the date under the click (day, month or year) is
        // selected once the click is done, so that the digits typed next
        // replace it: with only the caret placed inside a full part, every
        // digit typed would be refused.
        runAfterHandler(m_dtPicker, [this] {
            if (m_dtPicker->hasFocus() && !m_dtPickerText->hasSelectedText())
                m_dtPicker->setSelectedSection(m_dtPicker->currentSection());
        });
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
    const BusyCursor busy(this);

    const OpenOutcome opened = Ouvre_Gene(day(), settings(), files);
    // The verso editor of the day before goes with it.
    if (opened.chosen) {
        m_ctx.editors.unloadVersoEditor();
        noteEnginesAsRead();
    }
    showOpenOutcome(opened);

    // The main engine of line 1 becomes current, engine tab mode.
    clickAt(m_layout.reopenClickPoint.x(), m_layout.reopenClickPoint.y());
    // The roster box shows the roster folder in use: the opened day's
    // folder, or the one in use before when nothing was opened.
    setRosterText(files.loadError ? previous : files.folderText);
    if (settings().options.calendarOn() && !files.loadError)
        showCalendar();
    if (files.loadError) {
        files.loadError = false;
        settings().hdGenerique = previous;
    }
}

void EditorWindow::ChargeAr()
{
    DayFiles &files = m_ctx.files;
    const BusyCursor busy(this);
    const QString previous = settings().hdArchive;

    const OpenOutcome opened = Ouvre_Archive(day(), settings(), files);
    if (opened.chosen) {
        m_ctx.editors.unloadVersoEditor();
        noteEnginesAsRead();
    }
    showOpenOutcome(opened);

    m_edit.tabMode = TabMode::Normal;
    cmdTabSwitch();
    if (files.loadError) {
        files.loadError = false;
        settings().hdArchive = previous;
        replayClick();
        if (m_edit.currentBox == 0)
            selectAllCombo();
    }
    // The opened day is drawn, its km total with it, also when the list
    // field already showed its main engine and so had nothing to redraw.
    redraw();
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
    ensureParamsLoaded(m_ctx.table, m_ctx.settings.dataFolder());
    newDay(day(), m_copies);
    // A new day is the driver's own, wherever the day before came from: its
    // generic save asks nothing about the archive folder.
    m_ctx.files.folderText.clear();
    m_ctx.files.archiveDay = false;
    m_ctx.editors.unloadVersoEditor();
    clearComboList();
    m_edit.tabMode = TabMode::Normal;
    m_edit.currentBox = kFirstTrainNumberBox;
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
    ensureParamsLoaded(m_ctx.table, m_ctx.settings.dataFolder());
    if (showMessage(applicationTitle(), QStringLiteral(" IMPRIMER ?"), MsgIcon::None, MsgButtons::OkCancel,
                    MsgResult::Ok)
        != MsgResult::Ok) {
        replayClick();
        return;
    }
    const BusyCursor busy(this);
    SortieImpimante(m_ctx.printerQuestions, day(), settings(), m_ctx.table);
}

void EditorWindow::cmdVerso()
{
    ensureParamsLoaded(m_ctx.table, m_ctx.settings.dataFolder());
    m_ctx.editors.versoEditor().showVerso();
}

void EditorWindow::cmdQuitter()
{
    // Ends the program at once; nothing is saved.
    m_quitting = true;
    if (m_layout.quitUnloadsVerso)
        if (VersoEditorView *verso = m_ctx.editors.loadedVersoEditor())
            verso->hideVerso();
    QApplication::exit(0);
}

void EditorWindow::cmdHelp()
{
    openHelpFile(m_ctx.settings.dataFolder(), QStringLiteral("AideVopal1"), 0);
}

void EditorWindow::cmdTabSwitch()
{
    if (m_edit.tabMode == TabMode::Normal) {
        setTabCaption(m_layout.tabEngineCaption);
        m_edit.tabMode = TabMode::Engine;
        m_edit.currentBox = kFirstMainEngineBox;
        ComboVisible();
        const BoxPlacement &p = m_layout.tabEnginePlacement;
        placeWidget(m_combo1, p.left, p.top, p.width, std::nullopt);
        m_combo1->setProgramText(day().box(kFirstMainEngineBox));
        m_combo1->edit()->selectAll();
    } else {
        setTabCaption(m_layout.tabNormalCaption);
        m_edit.tabMode = TabMode::Normal;
        m_edit.currentBox = kFirstTrainNumberBox;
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
    // With no printer to choose the dialog does not open: the driver is told why.
    PrinterSetUp(m_ctx.printerQuestions, settings());
    m_surface->update();
}

} // namespace vopal
