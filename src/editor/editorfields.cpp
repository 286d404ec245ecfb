// The handlers of the editor's floating text field Text1, floating list
// Combo1 and roster box cmbRlt.
#include "platform/text.h"
#include "platform/cp1252.h"
#include "editorwindow.h"
#include "fields.h"
#include "helpcontext.h"
#include "keyprocs.h"
#include "vkeys.h"
#include "core/boxmap.h"
#include "core/engine.h"
#include "core/reflists.h"
#include "core/trainline.h"
#include "core/settings.h"
#include "automatisms/lookup.h"
#include "platform/helpviewer.h"
#include "platform/numbers.h"

#include <QLabel>

namespace vopal {

namespace {

const QColor kYellow(0xFF, 0xFF, 0x00);   // &H00FFFF
const QColor kWhite(0xFF, 0xFF, 0xFF);

QString listFileFor(int box, const Settings &settings)
{
    switch (boxList(box)) {
    case RefList::Engines: return settings.enginListFile;
    case RefList::Stations: return kListeGares;
    case RefList::Tasks: return kListeTaches;
    case RefList::Categories: return kListeCateg;
    case RefList::CompositionIndices: return kInCompo;
    case RefList::SingleDriver: return kAgentSeul;
    case RefList::None: break;
    }
    return QString();
}


} // namespace

void EditorWindow::wireFields()
{
    FieldHooks &t = m_text1->hooks;
    t.change = [this] { text1Change(); };
    t.keyPress = [this](QChar &c) { return text1KeyPress(c); };
    t.keyDown = [this](int vk, Qt::KeyboardModifiers m) { keyDown(KeyField::Text, vk, m); };
    t.click = [this] { text1Click(true); };
    t.dblClick = [this] { text1Click(false); };
    t.gotFocus = [this] { text1GotFocus(); };
    t.lostFocus = [this] { text1LostFocus(); };

    FieldHooks &c = m_combo1->hooks;
    c.change = [this] { combo1Change(m_combo1->changeIsTyped()); };
    c.itemChosen = [this] { combo1ItemChosen(); };
    c.dropDown = [this] { combo1DropDown(); };
    c.keyPress = [this](QChar &ch) { return combo1KeyPress(ch); };
    c.keyDown = [this](int vk, Qt::KeyboardModifiers m) { keyDown(KeyField::List, vk, m); };
    c.gotFocus = [this] { combo1GotFocus(); };
    c.lostFocus = [this] { combo1LostFocus(); };

    m_cmbRlt->onGotFocus = [this] { m_cmbRlt->setBackground(kYellow); };
    m_cmbRlt->onDropDown = [this] { rosterDropDown(); };
    m_cmbRlt->onItemChosen = [this] { rosterItemChosen(); };
    m_cmbRlt->onKey = [this](int vk) { rosterKey(vk); };
    m_cmbRlt->onLostFocus = [this] { rosterLostFocus(); };
}

// ------------------------------------------------------------ text field

void EditorWindow::text1Change()
{
    DayModel &d = day();
    const int box = m_edit.currentBox;
    // A mark box holds "x" or nothing, as its day-file line does: text pasted
    // into it is the mark, like every character typed there.
    if (isMarkBox(box) && m_text1->changeIsTyped() && !m_text1->text().isEmpty() && m_text1->text() != u"x") {
        m_text1->setProgramText(QStringLiteral("x"));
        m_text1->setCursorPosition(1);
    }
    if (isTrainNumberBox(box)) {
        d.setBox(box, m_text1->text());
        // A saved train line fills the line as soon as its number is typed;
        // the box's own number loaded into the field (a move, a click, a
        // reload after a dialog or a command) leaves the line as it is.
        if (m_text1->changeIsTyped() && Automatisme(settings().dataFolder(), d, box))
            redraw();
    }
    m_text1->setSelLength(0);
    d.setBox(box, m_text1->text());
    m_text1->setSelLength(int(d.box(box).size()));
    if (!settings().options.prefixTrain.isEmpty() && isTrainNumberBox(box)) {
        if (d.box(box).isEmpty()) {
            d.setBox(box, m_text1->text());
            redraw();
            return;
        }
        if (d.box(box).size() == m_text1->selLength()) {
            m_text1->setCursorPosition(int(m_text1->text().size()));
            d.setBox(box, m_text1->text());
            redraw();
            return;
        }
    }
    // A day number typed by the driver opens that generic day; loading the
    // field with the box's value on entering it opens nothing.
    if (box == kDayNumberBox && m_layout.dayNumberOpensDay && m_text1->changeIsTyped()) {
        openTypedDayNumber();
        return;
    }
    redraw();
}

bool EditorWindow::text1KeyPress(QChar &ch)
{
    const int box = m_edit.currentBox;
    // Typing a day number makes it another day: its mention goes.
    if (box == kDayNumberBox)
        day().setMention(QString());
    const ushort code = ch.unicode();
    const QString &prefix = settings().options.prefixTrain;
    if (!prefix.isEmpty() && isTrainNumberBox(box) && code != VK_TAB && code != VK_RETURN) {
        if (m_text1->text().isEmpty())
            m_text1->setProgramText(prefix);
        if (day().box(box).size() == m_text1->selLength()) {
            m_text1->setProgramText(prefix);
            redraw();
            return true; // inserted after the prefix as typed
        }
    }
    ch = typedCharacter(box, ch);
    return true;
}

void EditorWindow::keyDown(KeyField field, int vk, Qt::KeyboardModifiers mods)
{
    if (vk == VK_F1)
        openHelp();
    m_edit.keyCode = vk;
    if (field == KeyField::Text) {
        // Where the layout does not take Ctrl+F9 for F9, Ctrl+F9 saves no
        // line: it reaches the key procedure as a code of no key of its own.
        if (vk == VK_F9 && !m_layout.ctrlF9SavesLine
            && (mods & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier)) == Qt::ControlModifier)
            m_edit.keyCode = VK_PAUSE;
        Text1_ToucheFonction(*this);
        return;
    }
    Combo1_ToucheFonction(*this);
    if (vk == VK_F3 || vk == VK_F6 || m_edit.keyCode == VK_F7) {
        // The field shows what the key put into the box, and a unit carried
        // in completes its line as one the driver entered.
        const QString carried = day().box(m_edit.currentBox);
        if (carried != m_combo1->currentText()) {
            m_combo1->setProgramText(carried);
            combo1Change(true);
        }
    }
}

void EditorWindow::text1Click(bool moveCaret)
{
    const int box = m_edit.currentBox;
    if (!isMarkBox(box))
        return;
    if (day().box(box).isEmpty()) {
        m_text1->setProgramText(QStringLiteral("x"));
        day().setBox(box, QStringLiteral("x"));
        if (moveCaret)
            m_text1->setCursorPosition(1);
    } else {
        m_text1->setProgramText(QString());
        day().setBox(box, QString());
    }
}

void EditorWindow::text1GotFocus()
{
    m_text1->setBackground(kYellow);
    setHelpContext(Aide_Context(m_edit.currentBox));
    m_text1->setSelLength(0);
    m_text1->setProgramText(day().box(m_edit.currentBox));
    m_text1->setSelLength(int(m_text1->text().size()));
}

void EditorWindow::text1LostFocus()
{
    m_text1->setBackground(kWhite);
    setHelpContext(0);
}

// ------------------------------------------------------------ list field

void EditorWindow::combo1Change(bool driverEntry)
{
    QLineEdit *edit = m_combo1->edit();
    if (!driverEntry) {
        // The field shows the box's own value (a move, a click, an opened
        // day, a reload after a dialog): the box keeps it as it is, so that a
        // day opened and saved again without typing is written unchanged.
        m_combo1->setSelLength(int(edit->text().size()));
        redraw();
        return;
    }
    const QString upper = upperCp1252(edit->text());
    if (upper != edit->text()) {
        const int caret = edit->cursorPosition();
        QSignalBlocker block(m_combo1);
        edit->setText(upper);
        edit->setCursorPosition(caret);
    }
    m_combo1->setSelLength(int(edit->text().size()));

    const int box = m_edit.currentBox;
    bool tidy = false;
    day().editBoxes([&](BoxValues &v) {
        tidy = enterListValue(v, box, edit->text(), driverEntry, settings().options);
    });
    if (tidy)
        tidyEngine();
    redraw();
}

void EditorWindow::combo1ItemChosen()
{
    combo1Change(true);
    day().setBox(m_edit.currentBox, m_combo1->currentText());
    if (isShuntingEngineBox(m_edit.currentBox))
        tidyEngine();
}

void EditorWindow::combo1DropDown()
{
    const int box = m_edit.currentBox;
    const QString file = listFileFor(box, settings());
    if (file.isEmpty())
        return;
    m_combo1->clearList();
    m_combo1->setProgramText(day().box(box));
    const bool engines = boxList(box) == RefList::Engines;
    if (!engines)
        setBusy(true);
    QStringList items = readList(settings().dataFolder(), file);
    if ((engines || boxList(box) == RefList::Stations) && !items.isEmpty() && items.first().isEmpty())
        items.removeFirst();
    {
        QSignalBlocker block(m_combo1);
        const QString text = m_combo1->currentText();
        m_combo1->addItems(items);
        m_combo1->setCurrentIndex(-1);
        m_combo1->setEditText(text);
    }
    setBusy(false);
}

bool EditorWindow::combo1KeyPress(QChar &ch)
{
    const ushort code = ch.unicode();
    if (code == VK_TAB || code == VK_RETURN || !m_layout.listKeyRules)
        return true;
    ch = upperCp1252(ch);
    const int box = m_edit.currentBox;
    if (isShuntingEngineBox(box) && day().box(box).size() == 6 && code != VK_BACK && m_combo1->selLength() == 0)
        return false;
    return true;
}

void EditorWindow::combo1GotFocus()
{
    m_combo1->setBackground(kYellow);
    day().setBox(m_edit.currentBox, m_combo1->currentText());
    if (m_layout.listGotFocusSelects) {
        m_combo1->edit()->setCursorPosition(0);
        m_combo1->setSelLength(int(m_combo1->currentText().size()));
    }
    setHelpContext(Aide_Context(m_edit.currentBox));
}

void EditorWindow::combo1LostFocus()
{
    m_combo1->setBackground(kWhite);
    // The focus handlers run once the move is done: the current box is the
    // one that received the focus.
    if (m_layout.listLostFocusNormalisesEngine)
        runAfterHandler(this, [this] { tidyEngineUnlessAsRead(); });
}

// ------------------------------------------------------------ roster box

void EditorWindow::rosterDropDown()
{
    if (m_cmbRlt->count() > 0)
        return;
    setBusy(true);
    const QString text = m_cmbRlt->currentText();
    for (const QString &entry : readList(settings().dataFolder(), kListeDossier))
        if (!entry.isEmpty())
            m_cmbRlt->addItem(entry);
    m_cmbRlt->setCurrentIndex(-1);
    m_cmbRlt->setEditText(text);
    setBusy(false);
}

void EditorWindow::rosterItemChosen()
{
    bool ok = true;
    const QStringList entries = readList(settings().dataFolder(), kListeDossier, &ok);
    if (!ok)
        return;
    const QString chosen = m_cmbRlt->currentText();
    for (const QString &entry : entries) {
        if (entry == chosen) {
            // The folder is in use for this run even when it cannot be kept
            // for the next; that is not told.
            static_cast<void>(settings().setGenericFolder(chosen));
            m_ctx.files.folderText = chosen;
            // The day goes with the roster chosen now.
            m_ctx.files.archiveDay = false;
        }
    }
}

void EditorWindow::rosterKey(int vk)
{
    // A key (on some layouts Enter only) moves the editing to the name of the
    // identity block.
    if (!m_layout.rosterAnyKeyJumps && vk != VK_RETURN)
        return;
    m_edit.currentBox = 1;
    TexteVisible();
    const BoxPlacement &p = m_layout.rosterJumpPlacement;
    setText1Geometry(p.left, p.top, p.width, p.height);
    m_text1->setTypingLimit(p.maxLength.value_or(24));
}

void EditorWindow::rosterLostFocus()
{
    m_cmbRlt->setBackground(kWhite);
    // As when a folder is chosen from the list: a failed write is not told.
    static_cast<void>(settings().setGenericFolder(m_cmbRlt->currentText()));
}

} // namespace vopal
