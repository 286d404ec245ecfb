// The handlers of the editor's floating text field Text1, floating list
// Combo1 and roster box cmbRlt.
#include "platform/text.h"
#include "editorwindow.h"
#include "engineedit.h"
#include "fields.h"
#include "helpcontext.h"
#include "keyprocs.h"
#include "vkeys.h"
#include "core/boxmap.h"
#include "core/engine.h"
#include "core/reflists.h"
#include "core/settings.h"
#include "automatisms/lookup.h"
#include "platform/helpviewer.h"
#include "platform/numbers.h"

#include <QLabel>
#include <QTimer>

namespace vopal {

namespace {

const QColor kYellow(0xFF, 0xFF, 0x00);   // &H00FFFF
const QColor kWhite(0xFF, 0xFF, 0xFF);

// Boxes where every typed character becomes "x".
bool typesAsMark(int box)
{
    return box == 13 || box == 50 || box == 51 || box == 52;
}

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
    if (isTrainNumberBox(box)) {
        d.setBox(box, m_text1->text());
        // A saved train line fills the line as soon as its number is typed;
        // the box's own number loaded into the field (a move, a click, a
        // reload after a dialog or a command) leaves the line as it is.
        if (m_text1->changeIsTyped() && Automatisme(d, box))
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
    if (box == 8 && m_layout.dayNumberOpensDay && m_text1->changeIsTyped()) {
        openTypedDayNumber();
        return;
    }
    redraw();
}

bool EditorWindow::text1KeyPress(QChar &ch)
{
    const int box = m_edit.currentBox;
    // Typing a day number makes it another day: its mention goes.
    if (box == 8)
        day().setMention(QString());
    const ushort code = ch.unicode();
    const QString &prefix = settings().options.prefixTrain;
    if (!prefix.isEmpty() && isTrainNumberBox(box) && code != 9 && code != 13) {
        if (m_text1->text().isEmpty())
            m_text1->setProgramText(prefix);
        if (day().box(box).size() == m_text1->selLength()) {
            m_text1->setProgramText(prefix);
            redraw();
            return true; // inserted after the prefix as typed
        }
    }
    if (code == 9 || code == 13)
        return true;
    // Any key is the mark in these boxes, Backspace too: it never removes it.
    if (typesAsMark(box) || (box == 53 && ch != u'x')) {
        ch = u'x';
        return true;
    }
    if (code == 8)
        return true;
    if (box != 1 && box != 2)
        ch = ch.toUpper();
    // A mark is "x" whatever the case typed: the day file keeps only "x".
    if (isMarkBox(box) && ch == u'X')
        ch = u'x';
    return true;
}

void EditorWindow::keyDown(KeyField field, int vk, Qt::KeyboardModifiers mods)
{
    if (vk == VK_F1)
        openHelp();
    m_edit.keyCode = vk;
    if (field == KeyField::Text) {
        // Ctrl+F9 saves the line only where the layout takes it as F9;
        // elsewhere it goes on as a key the key procedure ignores.
        if (vk == VK_F9 && !m_layout.ctrlF9SavesLine
            && (mods & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier)) == Qt::ControlModifier)
            m_edit.keyCode = 19;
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
    setHelpContext(0);
    Aide_Context(*this);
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
    const QString upper = edit->text().toUpper();
    if (upper != edit->text()) {
        const int caret = edit->cursorPosition();
        QSignalBlocker block(m_combo1);
        edit->setText(upper);
        edit->setCursorPosition(caret);
    }
    m_combo1->setSelLength(int(edit->text().size()));

    const int box = m_edit.currentBox;
    const Options &opt = settings().options;
    namespace F = TrainField;
    bool engineStep = false;
    day().editBoxes([&](BoxValues &v) {
        QString &value = v[size_t(box)];
        value = trimBlanks(edit->text());
        if (box == 9 || box == 11)
            value = value.left(3);
        if (box == 14 || box == 17 || box == 20)
            value = value.left(7);

        if (isShuntingEngineBox(box)) {
            engineStep = true;
            return;
        }
        if (lineOf(box) < 0)
            return;
        const int o = lineOffset(box);
        engineStep = o == F::EnginTitu || o == F::EnginUm1 || o == F::EnginUm2;
        // The line is completed for what the driver enters; the box's own
        // value shown again (a move, a click, a reload) leaves the line as it is.
        if (!driverEntry)
            return;
        const int base = lineBox(lineOf(box), 0);
        auto at = [&](int o) -> QString & { return v[size_t(base + o)]; };
        auto unit = [&](int o) { return !isEmptyUnit(at(o)); };
        auto vehicles = [&](int units) { return formatNumber(opt.nbvhe * units); };
        const bool railcar = opt.enaut == 1;
        if (o == F::EnginTitu) {
            if (!railcar) {
                if (unit(F::EnginTitu) && at(F::Nat1).isEmpty())
                    at(F::Nat1) = QStringLiteral("T");
                if (!unit(F::EnginTitu))
                    at(F::Nat1).clear();
            } else if (unit(F::EnginTitu)) {
                at(F::Nat1) = QStringLiteral("T");
                at(F::Nbveh) = vehicles(1 + (unit(F::EnginUm1) ? 1 : 0) + (unit(F::EnginUm2) ? 1 : 0));
                at(F::IndCompo) = opt.indCompo;
            } else {
                at(F::Nat1).clear();
                at(F::Nbveh).clear();
            }
        } else if (o == F::EnginUm1 || o == F::EnginUm2) {
            // A multiple unit runs between the line's own stations unless told otherwise.
            const int other = o == F::EnginUm1 ? F::EnginUm2 : F::EnginUm1;
            const int nature = o - 1, from = o + 1, to = o + 2;
            if (unit(o)) {
                if (at(nature).isEmpty())
                    at(nature) = QStringLiteral("UM");
                if (at(from).isEmpty())
                    at(from) = at(F::De);
                if (at(to).isEmpty())
                    at(to) = at(F::A);
                if (railcar && unit(F::EnginTitu))
                    at(F::Nbveh) = vehicles(unit(other) ? 3 : 2);
            } else {
                at(nature).clear();
                at(from).clear();
                at(to).clear();
                if (railcar) {
                    if (unit(F::EnginTitu))
                        at(F::Nbveh) = vehicles(unit(other) ? 2 : 1);
                    else if (!unit(other))
                        at(F::Nbveh).clear();
                }
            }
        } else if (o == F::De || o == F::A) {
            // The multiple units follow the line's stations.
            if (unit(F::EnginUm1))
                at(o == F::De ? F::De2Um1 : F::A2Um1) = at(o);
            if (unit(F::EnginUm2))
                at(o == F::De ? F::De2Um2 : F::A2Um2) = at(o);
        }
    });
    if (engineStep && isEngineBox(box))
        Traitement_Engins(*this);
    redraw();
}

void EditorWindow::combo1ItemChosen()
{
    combo1Change(true);
    day().setBox(m_edit.currentBox, m_combo1->currentText());
    if (isShuntingEngineBox(m_edit.currentBox))
        Traitement_Engins(*this);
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
    QStringList items = readList(file);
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
    if (code == 9 || code == 13 || !m_layout.listKeyRules)
        return true;
    ch = ch.toUpper();
    const int box = m_edit.currentBox;
    if (isShuntingEngineBox(box) && day().box(box).size() == 6 && code != 8 && m_combo1->selLength() == 0)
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
    setHelpContext(0);
    Aide_Context(*this);
}

void EditorWindow::combo1LostFocus()
{
    m_combo1->setBackground(kWhite);
    // The focus handlers run once the move is done: the current box is the
    // one that received the focus.
    if (m_layout.listLostFocusNormalisesEngine)
        QTimer::singleShot(0, this, [this] { Traitement_Engins(*this); });
}

// ------------------------------------------------------------ roster box

void EditorWindow::rosterDropDown()
{
    if (m_cmbRlt->count() > 0)
        return;
    setBusy(true);
    const QString text = m_cmbRlt->currentText();
    for (const QString &entry : readList(kListeDossier))
        if (!entry.isEmpty())
            m_cmbRlt->addItem(entry);
    m_cmbRlt->setCurrentIndex(-1);
    m_cmbRlt->setEditText(text);
    setBusy(false);
}

void EditorWindow::rosterItemChosen()
{
    bool ok = true;
    const QStringList entries = readList(kListeDossier, &ok);
    if (!ok)
        return;
    const QString chosen = m_cmbRlt->currentText();
    for (const QString &entry : entries) {
        if (entry == chosen) {
            configWrite(QStringLiteral("CheminDossiers"), QStringLiteral("Hdgenerique"), chosen);
            settings().hdGenerique = chosen;
            m_ctx.files.folderText = chosen;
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
    settings().hdGenerique = m_cmbRlt->currentText();
    configWrite(QStringLiteral("CheminDossiers"), QStringLiteral("Hdgenerique"), settings().hdGenerique);
}

} // namespace vopal
