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
#include "core/reflists.h"
#include "core/settings.h"
#include "core/shared.h"
#include "platform/helpviewer.h"
#include "platform/numbers.h"

#include <QLabel>

namespace vopal {

namespace {

const QColor kYellow(0xFF, 0xFF, 0x00);   // &H00FFFF
const QColor kWhite(0xFF, 0xFF, 0xFF);

// Boxes where every typed character becomes "x".
bool typesAsMark(int box)
{
    return box == 13 || box == 50 || box == 51 || box == 52;
}

QString listFileFor(int box)
{
    switch (boxList(box)) {
    case RefList::Engines: return g_EnginListFile;
    case RefList::Stations: return kListeGares;
    case RefList::Tasks: return kListeTaches;
    case RefList::Categories: return kListeCateg;
    case RefList::CompositionIndices: return kInCompo;
    case RefList::SingleDriver: return kAgentSeul;
    case RefList::None: break;
    }
    return QString();
}

QString vehicles(int units)
{
    return formatNumber(g_OptNbvhe * units);
}

} // namespace

void EditorWindow::wireFields()
{
    FieldHooks &t = m_text1->hooks;
    t.change = [this] { text1Change(); };
    t.keyPress = [this](QChar &c) { return text1KeyPress(c); };
    t.keyDown = [this](int vk, Qt::KeyboardModifiers m) { text1KeyDown(vk, m); };
    t.click = [this] { text1Click(true); };
    t.dblClick = [this] { text1Click(false); };
    t.gotFocus = [this] { text1GotFocus(); };
    t.lostFocus = [this] { text1LostFocus(); };

    FieldHooks &c = m_combo1->hooks;
    c.change = [this] { combo1Change(); };
    c.itemChosen = [this] { combo1ItemChosen(); };
    c.dropDown = [this] { combo1DropDown(); };
    c.keyPress = [this](QChar &ch) { return combo1KeyPress(ch); };
    c.keyDown = [this](int vk, Qt::KeyboardModifiers) { combo1KeyDown(vk); };
    c.gotFocus = [this] { combo1GotFocus(); };
    c.lostFocus = [this] { combo1LostFocus(); };

    m_cmbRlt->onGotFocus = [this] { m_cmbRlt->setBackground(kYellow); };
    m_cmbRlt->onDropDown = [this] { rosterDropDown(); };
    m_cmbRlt->onItemChosen = [this] { rosterItemChosen(); };
    m_cmbRlt->onKey = [this] { rosterKey(); };
    m_cmbRlt->onLostFocus = [this] { rosterLostFocus(); };
}

// ------------------------------------------------------------ text field

void EditorWindow::text1Change()
{
    const int box = g_CurrentBoxNumber;
    if (isTrainNumberBox(box)) {
        g_BoxValues[box] = m_text1->text();
        lookUpAutomatism();
    }
    m_text1->setSelLength(0);
    g_BoxValues[box] = m_text1->text();
    m_text1->setSelLength(int(g_BoxValues[box].size()));
    if (!g_OptPrefixTrain.isEmpty() && isTrainNumberBox(box)) {
        if (g_BoxValues[box].isEmpty()) {
            g_BoxValues[box] = m_text1->text();
            redraw();
            return;
        }
        if (g_BoxValues[box].size() == m_text1->selLength()) {
            m_text1->setCursorPosition(int(m_text1->text().size()));
            g_BoxValues[box] = m_text1->text();
            redraw();
            return;
        }
    }
    redraw();
}

bool EditorWindow::text1KeyPress(QChar &ch)
{
    const int box = g_CurrentBoxNumber;
    if (box == 8 && !m_labelbis->text().isEmpty()) {
        m_labelbis->clear();
        m_labelbis->hide();
    }
    const ushort code = ch.unicode();
    if (!g_OptPrefixTrain.isEmpty() && isTrainNumberBox(box) && code != 9 && code != 13) {
        if (m_text1->text().isEmpty())
            m_text1->setProgramText(g_OptPrefixTrain);
        if (g_BoxValues[box].size() == m_text1->selLength()) {
            m_text1->setProgramText(g_OptPrefixTrain);
            redraw();
            return true; // inserted after the prefix as typed
        }
    }
    if (code == 8 || code == 9 || code == 13)
        return true;
    if (typesAsMark(box) || (box == 53 && ch != u'x'))
        ch = u'x';
    if (box != 1 && box != 2)
        ch = ch.toUpper();
    // A mark is "x" whatever the case typed: the day file keeps only "x".
    if (isMarkBox(box) && ch == u'X')
        ch = u'x';
    return true;
}

void EditorWindow::text1KeyDown(int vk, Qt::KeyboardModifiers mods)
{
    if (vk == VK_F1)
        openHelpFile(dataFolder(), QStringLiteral("AideVopal1"), m_helpContext);
    g_KeyCode = vk;
    if (vk == VK_F9 && (mods & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier)) == Qt::ControlModifier)
        g_KeyCode = 19;
    Text1_ToucheFonction();
}

void EditorWindow::text1Click(bool moveCaret)
{
    const int box = g_CurrentBoxNumber;
    if (!isMarkBox(box))
        return;
    if (g_BoxValues[box].isEmpty()) {
        m_text1->setProgramText(QStringLiteral("x"));
        g_BoxValues[box] = QStringLiteral("x");
        if (moveCaret)
            m_text1->setCursorPosition(1);
    } else {
        m_text1->setProgramText(QString());
        g_BoxValues[box].clear();
    }
}

void EditorWindow::text1GotFocus()
{
    m_text1->setBackground(kYellow);
    setHelpContext(0);
    Aide_Context();
    m_text1->setSelLength(0);
    m_text1->setProgramText(g_BoxValues[g_CurrentBoxNumber]);
    m_text1->setSelLength(int(m_text1->text().size()));
}

void EditorWindow::text1LostFocus()
{
    m_text1->setBackground(kWhite);
    setHelpContext(0);
}

// ------------------------------------------------------------ list field

void EditorWindow::combo1Change()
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

    const int box = g_CurrentBoxNumber;
    BoxValues &v = g_BoxValues;
    v[box] = trimBlanks(edit->text());
    if (box == 9 || box == 11)
        v[box] = v[box].left(3);
    if (box == 14 || box == 17 || box == 20)
        v[box] = v[box].left(7);

    if (!isShuntingEngineBox(box) && lineOf(box) >= 0) {
        const int base = 57 + 36 * lineOf(box);
        auto at = [&](int o) -> QString & { return v[base + o]; };
        const bool railcar = g_OptEnaut == 1;
        const int o = lineOffset(box);
        if (o == 25) {
            if (!railcar) {
                if (!at(25).isEmpty() && at(24).isEmpty())
                    at(24) = QStringLiteral("T");
                if (at(25).isEmpty())
                    at(24).clear();
            } else if (!at(25).isEmpty()) {
                at(24) = QStringLiteral("T");
                int units = 1 + (at(27).isEmpty() ? 0 : 1) + (at(31).isEmpty() ? 0 : 1);
                at(18) = vehicles(units);
                at(16) = g_OptIndCompo;
            } else {
                at(24).clear();
                at(18).clear();
            }
        } else if (o == 27 || o == 31) {
            const int other = o == 27 ? 31 : 27;
            const int nature = o - 1, from = o + 1, to = o + 2;
            if (!at(o).isEmpty()) {
                if (at(nature).isEmpty())
                    at(nature) = QStringLiteral("UM");
                if (at(from).isEmpty())
                    at(from) = at(2);
                if (at(to).isEmpty())
                    at(to) = at(3);
                if (railcar && !at(25).isEmpty())
                    at(18) = vehicles(at(other).isEmpty() ? 2 : 3);
            } else {
                at(nature).clear();
                at(from).clear();
                at(to).clear();
                if (railcar) {
                    if (!at(25).isEmpty())
                        at(18) = vehicles(at(other).isEmpty() ? 1 : 2);
                    else if (at(other).isEmpty())
                        at(18).clear();
                }
            }
        } else if (o == 2 || o == 3) {
            if (!at(27).isEmpty())
                at(o == 2 ? 28 : 29) = at(o);
            if (!at(31).isEmpty())
                at(o == 2 ? 32 : 33) = at(o);
            redraw();
            return;
        } else {
            redraw();
            return;
        }
    } else if (!isShuntingEngineBox(box)) {
        redraw();
        return;
    }
    if (isEngineBox(box))
        Traitement_Engins();
    redraw();
}

void EditorWindow::combo1ItemChosen()
{
    combo1Change();
    g_BoxValues[g_CurrentBoxNumber] = m_combo1->currentText();
    if (isShuntingEngineBox(g_CurrentBoxNumber))
        Traitement_Engins();
}

void EditorWindow::combo1DropDown()
{
    const int box = g_CurrentBoxNumber;
    const QString file = listFileFor(box);
    if (file.isEmpty())
        return;
    m_combo1->clearList();
    m_combo1->setProgramText(g_BoxValues[box]);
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
    if (code == 9 || code == 13)
        return true;
    ch = ch.toUpper();
    const int box = g_CurrentBoxNumber;
    if (isShuntingEngineBox(box) && g_BoxValues[box].size() == 6 && code != 8 && m_combo1->selLength() == 0)
        return false;
    return true;
}

void EditorWindow::combo1KeyDown(int vk)
{
    if (vk == VK_F1)
        openHelpFile(dataFolder(), QStringLiteral("AideVopal1"), m_helpContext);
    g_KeyCode = vk;
    Combo1_ToucheFonction();
    if (vk == VK_F3 || vk == VK_F6 || g_KeyCode == VK_F7)
        m_combo1->setProgramText(g_BoxValues[g_CurrentBoxNumber]);
}

void EditorWindow::combo1GotFocus()
{
    m_combo1->setBackground(kYellow);
    g_BoxValues[g_CurrentBoxNumber] = m_combo1->currentText();
    m_combo1->edit()->setCursorPosition(0);
    m_combo1->setSelLength(int(m_combo1->currentText().size()));
    setHelpContext(0);
    Aide_Context();
}

void EditorWindow::combo1LostFocus()
{
    m_combo1->setBackground(kWhite);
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
            g_Hdgenerique = chosen;
            g_FolderText = chosen;
        }
    }
}

void EditorWindow::rosterKey()
{
    // Any key moves the editing to the name of the identity block.
    g_CurrentBoxNumber = 1;
    texteVisible();
    setText1Geometry(2800, 225, 3610, 160);
    m_text1->setTypingLimit(24);
}

void EditorWindow::rosterLostFocus()
{
    m_cmbRlt->setBackground(kWhite);
    g_Hdgenerique = m_cmbRlt->currentText();
    configWrite(QStringLiteral("CheminDossiers"), QStringLiteral("Hdgenerique"), g_Hdgenerique);
}

} // namespace vopal
