#include "linekeys.h"
#include "vkeys.h"
#include "automatisms/store.h"
#include "core/boxmap.h"
#include "core/editorhost.h"
#include "core/engine.h"
#include "core/reflists.h"
#include "core/shared.h"
#include "platform/dialogs.h"
#include "platform/numbers.h"

namespace vopal {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Box `offset` of train line `line`.
QString &at(int line, int offset)
{
    return g_BoxValues[lineBox(line, offset)];
}

// The line (0..5) of the current box, or -1 outside the train lines.
int currentLine()
{
    return lineOf(g_CurrentBoxNumber);
}

void redraw()
{
    if (EditorHost *e = activeEditor())
        e->redraw();
}

// The engine box being edited in its normal form, then the editor redrawn
// (nothing at all when the box is no engine box or holds only blanks).
void normaliseCurrentEngine()
{
    if (normaliseEngineBox(g_BoxValues, g_CurrentBoxNumber))
        redraw();
}

// The line number as the messages show it: a blank, then the digit.
QString lineNumberText(int line)
{
    return formatNumberSigned(line + 1);
}

} // namespace

bool lineFunctionKey(int keyCode, KeyField field)
{
    const bool list = field == KeyField::List;
    switch (keyCode) {
    case VK_F2:
        keyPrepareReturnRun();
        return true;
    case VK_F3:
    case VK_F7:
        if (!list)
            return false;
        keyEngineCarryOver();
        return true;
    case VK_F5:
        keyCopyLine();
        return true;
    case VK_F6:
        if (!list)
            return false;
        keyCopyEnginesAbove();
        return true;
    case VK_F8:
        keyPasteLine(field);
        return true;
    case VK_F9:
        keySaveLineAutomatism();
        return true;
    case VK_F12:
        keyEraseLine();
        return true;
    default:
        return false;
    }
}

void keyPrepareReturnRun()
{
    const int k = currentLine();
    if (k < 1)
        return;
    const int a = k - 1;
    at(k, 0) = at(a, 0);
    at(k, 1).clear();
    at(k, 2) = at(a, 3);   // the stations swap
    at(k, 3) = at(a, 2);
    at(k, 4) = at(a, 4);
    for (int o = 5; o <= 14; ++o)
        at(k, o).clear();
    for (int o = 15; o <= 21; ++o)
        at(k, o) = at(a, o);
    at(k, 25).clear();
    at(k, 27).clear();
    at(k, 31).clear();
    at(k, 35) = at(a, 35);

    g_CurrentBoxNumber = lineBox(k, 25);
    Change_ParitEngin();
    if (!at(k, 27).isEmpty()) {
        at(k, 28) = at(k, 2);
        at(k, 29) = at(k, 3);
    }
    if (!at(k, 31).isEmpty()) {
        at(k, 32) = at(k, 2);
        at(k, 33) = at(k, 3);
    }

    g_CurrentBoxNumber = lineBox(k, 1);
    if (EditorHost *e = activeEditor()) {
        e->redraw();
        e->placeField();
        e->setText1(QString());
    }
}

void keyEngineCarryOver()
{
    if (isLineEngineBox(g_CurrentBoxNumber))
        Change_ParitEngin();
    redraw();
}

void keyCopyLine()
{
    const int k = currentLine();
    if (k < 0)
        return;
    for (int o = 0; o < kLineBoxes; ++o)
        g_LineBuffer[o] = at(k, o);
    showMessage(QString(),
                QStringLiteral(" Copie de la ligne du train ") + QString::number(k + 1)
                    + QStringLiteral("  effectuée "),
                MsgIcon::Information);
}

void keyCopyEnginesAbove()
{
    const int k = currentLine();
    if (k < 1 || lineOffset(g_CurrentBoxNumber) != 25)
        return;
    const int a = k - 1;
    if (at(a, 25).isEmpty())
        return;
    const bool first = !at(a, 27).isEmpty();
    const bool second = !at(a, 31).isEmpty();
    if (!first && second)
        return;   // a second multiple unit without a first: none of the cases
    at(k, 25) = at(a, 25);
    at(k, 24) = QStringLiteral("T");
    if (first) {
        at(k, 26) = QStringLiteral("UM");
        at(k, 27) = at(a, 27);
    }
    if (first && second) {
        at(k, 30) = QStringLiteral("UM");
        at(k, 31) = at(a, 31);
    }
}

void keyPasteLine(KeyField field)
{
    const int k = currentLine();
    if (k < 0)
        return;
    for (int o = 0; o < kLineBoxes; ++o)
        if (!g_LineBuffer[o].isEmpty())
            at(k, o) = g_LineBuffer[o];
    EditorHost *e = activeEditor();
    if (!e)
        return;
    e->redraw();
    const QString value = g_BoxValues[g_CurrentBoxNumber];
    if (field == KeyField::Text)
        e->setText1(value);
    else
        e->setComboText(value);
}

void keySaveLineAutomatism()
{
    const int k = currentLine();
    if (k < 0)
        return;
    const MsgResult answer = showMessage(
        QStringLiteral("ENREGISTRER CETTE LIGNE DE TRAIN COMME UN AUTOMATISME ?"),
        QStringLiteral("Voulez- vous enregistrer la ligne du train") + lineNumberText(k)
            + QStringLiteral(" comme un nouvel automatisme ? ") + kCrLf,
        MsgIcon::Information, MsgButtons::YesNo, MsgResult::Yes);
    if (answer != MsgResult::Yes)
        return;

    EditorHost *e = activeEditor();
    if (e) {
        e->redraw();
        e->setBusy(true);
    }
    const QString number = at(k, 1);
    if (acceptTrainNumber(number, QStringLiteral("Numéro de train"))) {
        const AutomatismSave saved = saveAutomatism(automatismFromLine(g_BoxValues, k));
        if (saved.write) {
            showMessage(QStringLiteral("ENREGISTREMENT DE L'AUTOMATISME DE LA LIGNE DE TRAIN")
                            + lineNumberText(k) + QStringLiteral("  REUSSI"),
                        QStringLiteral("L'ENREGISTREMENT DE L'AUTOMATISME A REUSSI ."),
                        MsgIcon::Information);
        } else {
            showAutomatismWriteFailure(saved.write);
        }
    }
    if (e) {
        e->redraw();
        e->setBusy(false);
    }
}

void keyEraseLine()
{
    const int k = currentLine();
    if (k < 0)
        return;
    const MsgResult answer =
        showMessage(QString(),
                    QStringLiteral(" Attention effacement de la ligne du train ") + QString::number(k + 1),
                    MsgIcon::Exclamation, MsgButtons::OkCancel, MsgResult::Ok);
    if (answer == MsgResult::Ok)
        Efface_Ligne();
}

void commitBeforeMove()
{
    const int box = g_CurrentBoxNumber;
    EditorHost *e = activeEditor();
    if (isEngineBox(box)) {
        normaliseCurrentEngine();
        if (g_OptEneng == 1 && e && !e->comboText().isEmpty()) {
            g_NewEngine = g_BoxValues[box];
            SavListeEngins();
            e->clearComboList();
        }
    }
    if (isStationListBox(box) && g_OptEnaug == 1 && e && !e->comboText().isEmpty()) {
        g_NewStation = e->comboText();
        SaveListeGares();
        e->clearComboList();
    }
}

void Change_ParitEngin()
{
    const int box = g_CurrentBoxNumber;
    if (box < 118 || box > 268)
        return;
    const int k = lineOf(box);   // 1..5 in this range
    const int l = lineBox(k, 25);   // main engine of the line
    const int p = l - 36;           // main engine of the line above
    BoxValues &v = g_BoxValues;

    // The value carried into the line: as it is, or in railcar mode with its
    // number switched to the other parity.
    auto carried = [](const QString &value) {
        if (g_OptEnaut != 1)
            return value;
        const EnginParts parts = ExtractEngin(value, false);
        return parts.letter + parite_Autom(parts.number) + u' ' + parts.emt;
    };
    const QString from = v[l - 23];
    const QString to = v[l - 22];

    if (!v[p].isEmpty() && v[p + 2].isEmpty() && v[p + 7].isEmpty()) {
        v[l] = carried(v[p]);
        v[l - 1] = QStringLiteral("T");
    } else if (!v[p].isEmpty() && !v[p + 2].isEmpty() && v[p + 6].isEmpty()) {
        v[l] = carried(v[p + 2]);
        v[l - 1] = QStringLiteral("T");
        v[l + 1] = QStringLiteral("UM");
        v[l + 2] = carried(v[p]);
        v[l + 3] = from;
        v[l + 4] = to;
    } else if (!v[p].isEmpty() && !v[p + 2].isEmpty() && !v[p + 6].isEmpty()) {
        v[l] = carried(v[p + 6]);
        v[l - 1] = QStringLiteral("T");
        v[l + 1] = QStringLiteral("UM");
        v[l + 2] = carried(v[p + 2]);
        v[l + 3] = from;
        v[l + 4] = to;
        v[l + 5] = QStringLiteral("UM");
        v[l + 6] = carried(v[p]);
        v[l + 7] = from;
        v[l + 8] = to;
    }
}

QString parite_Autom(const QString &number)
{
    if (number.isEmpty())
        return number;
    double n = valNumber(number);
    const QChar last = number.back();
    if (QStringLiteral("13579").contains(last))
        n += 1;
    else if (QStringLiteral("02468").contains(last))
        n -= 1;
    else
        return number;
    return formatNumberSigned(n);
}

void Efface_Ligne()
{
    const int k = currentLine();
    if (k >= 0)
        for (int o = 0; o < kLineBoxes; ++o)
            at(k, o).clear();
    if (EditorHost *e = activeEditor()) {
        e->redraw();
        e->setComboText(QString());
        e->setText1(QString());
    }
}

} // namespace vopal
