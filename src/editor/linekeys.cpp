#include "linekeys.h"
#include "engineedit.h"
#include "vkeys.h"
#include "automatisms/store.h"
#include "core/boxmap.h"
#include "core/engine.h"
#include "core/reflists.h"
#include "platform/dialogs.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace vopal {

namespace {

namespace F = TrainField;

// The line (0..5) of the editor's current box, or -1 outside the train lines.
int currentLine(const EditorWindow &e)
{
    return lineOf(e.state().currentBox);
}

// The line number as the messages show it: a blank, then the digit.
QString lineNumberText(int line)
{
    return formatNumberSigned(line + 1);
}

} // namespace

bool lineFunctionKey(EditorWindow &e, int keyCode, KeyField field)
{
    const bool list = field == KeyField::List;
    switch (keyCode) {
    case VK_F2:
        keyPrepareReturnRun(e);
        return true;
    case VK_F3:
    case VK_F7:
        if (!list)
            return false;
        keyEngineCarryOver(e);
        return true;
    case VK_F5:
        keyCopyLine(e);
        return true;
    case VK_F6:
        if (!list)
            return false;
        keyCopyEnginesAbove(e);
        return true;
    case VK_F8:
        keyPasteLine(e, field);
        return true;
    case VK_F9:
        keySaveLineAutomatism(e);
        return true;
    case VK_F12:
        keyEraseLine(e);
        return true;
    default:
        return false;
    }
}

void keyPrepareReturnRun(EditorWindow &e)
{
    const int k = currentLine(e);
    if (k < 1)
        return;
    const int a = k - 1;
    e.day().editBoxes([&](BoxValues &v) {
        auto at = [&](int line, int offset) -> QString & { return v[size_t(lineBox(line, offset))]; };
        at(k, F::Fac) = at(a, F::Fac);
        at(k, F::Numero).clear();
        at(k, F::De) = at(a, F::A);   // the stations swap
        at(k, F::A) = at(a, F::De);
        at(k, F::Via) = at(a, F::Via);
        for (int o = F::EvoDep; o <= F::HeureDep2; ++o)
            at(k, o).clear();
        for (int o = F::Categ; o <= F::Coef; ++o)
            at(k, o) = at(a, o);
        at(k, F::EnginTitu).clear();
        at(k, F::EnginUm1).clear();
        at(k, F::EnginUm2).clear();
        at(k, F::Km) = at(a, F::Km);

        Change_ParitEngin(v, lineBox(k, F::EnginTitu), e.settings().options);
        if (!isEmptyUnit(at(k, F::EnginUm1))) {
            at(k, F::De2Um1) = at(k, F::De);
            at(k, F::A2Um1) = at(k, F::A);
        }
        if (!isEmptyUnit(at(k, F::EnginUm2))) {
            at(k, F::De2Um2) = at(k, F::De);
            at(k, F::A2Um2) = at(k, F::A);
        }
    });

    // The driver types the train number of the return run next.
    e.state().currentBox = lineBox(k, F::Numero);
    e.redraw();
    e.TabulationSouris();
    e.setText1(QString());
}

void keyEngineCarryOver(EditorWindow &e)
{
    const int box = e.state().currentBox;
    if (isLineEngineBox(box))
        e.day().editBoxes([&](BoxValues &v) { Change_ParitEngin(v, box, e.settings().options); });
    e.redraw();
}

void keyCopyLine(EditorWindow &e)
{
    const int k = currentLine(e);
    if (k < 0)
        return;
    for (int o = 0; o < kLineBoxes; ++o)
        e.state().lineBuffer[size_t(o)] = e.day().box(lineBox(k, o));
    showMessage(QString(),
                QStringLiteral(" Copie de la ligne du train ") + QString::number(k + 1)
                    + QStringLiteral("  effectuée "),
                MsgIcon::Information);
}

void keyCopyEnginesAbove(EditorWindow &e)
{
    const int k = currentLine(e);
    if (k < 1 || lineOffset(e.state().currentBox) != F::EnginTitu)
        return;
    const int a = k - 1;
    e.day().editBoxes([&](BoxValues &v) {
        auto at = [&](int line, int offset) -> QString & { return v[size_t(lineBox(line, offset))]; };
        if (isEmptyUnit(at(a, F::EnginTitu)))
            return;
        const bool first = !isEmptyUnit(at(a, F::EnginUm1));
        const bool second = !isEmptyUnit(at(a, F::EnginUm2));
        if (!first && second)
            return;   // a second multiple unit without a first: none of the cases
        at(k, F::EnginTitu) = at(a, F::EnginTitu);
        at(k, F::Nat1) = QStringLiteral("T");
        if (first) {
            at(k, F::Nat2) = QStringLiteral("UM");
            at(k, F::EnginUm1) = at(a, F::EnginUm1);
        }
        if (first && second) {
            at(k, F::Nat3) = QStringLiteral("UM");
            at(k, F::EnginUm2) = at(a, F::EnginUm2);
        }
    });
}

void keyPasteLine(EditorWindow &e, KeyField field)
{
    const int k = currentLine(e);
    if (k < 0)
        return;
    const std::array<QString, 36> &buffer = e.state().lineBuffer;
    e.day().editBoxes([&](BoxValues &v) {
        for (int o = 0; o < kLineBoxes; ++o)
            if (!buffer[size_t(o)].isEmpty())
                v[size_t(lineBox(k, o))] = buffer[size_t(o)];
    });
    e.redraw();
    const QString value = e.day().box(e.state().currentBox);
    if (field == KeyField::Text)
        e.setText1(value);
    else
        e.setComboText(value);
}

void keySaveLineAutomatism(EditorWindow &e)
{
    const int k = currentLine(e);
    if (k < 0)
        return;
    const MsgResult answer = showMessage(
        QStringLiteral("ENREGISTRER CETTE LIGNE DE TRAIN COMME UN AUTOMATISME ?"),
        QStringLiteral("Voulez- vous enregistrer la ligne du train") + lineNumberText(k)
            + QStringLiteral(" comme un nouvel automatisme ? ") + kCrLf,
        MsgIcon::Information, MsgButtons::YesNo, MsgResult::Yes);
    if (answer != MsgResult::Yes)
        return;

    e.redraw();
    e.setBusy(true);
    const QString number = e.day().box(lineBox(k, F::Numero));
    if (acceptTrainNumber(number, QStringLiteral("Numéro de train"))) {
        const AutomatismSave saved = saveAutomatism(automatismFromLine(e.day().boxes(), k, e.settings().options));
        if (saved.write) {
            showMessage(QStringLiteral("ENREGISTREMENT DE L'AUTOMATISME DE LA LIGNE DE TRAIN")
                            + lineNumberText(k) + QStringLiteral("  REUSSI"),
                        QStringLiteral("L'ENREGISTREMENT DE L'AUTOMATISME A REUSSI ."),
                        MsgIcon::Information);
        } else {
            showAutomatismWriteFailure(saved.write);
        }
    }
    e.redraw();
    e.setBusy(false);
}

void keyEraseLine(EditorWindow &e)
{
    const int k = currentLine(e);
    if (k < 0)
        return;
    const MsgResult answer =
        showMessage(QString(),
                    QStringLiteral(" Attention effacement de la ligne du train ") + QString::number(k + 1),
                    MsgIcon::Exclamation, MsgButtons::OkCancel, MsgResult::Ok);
    if (answer == MsgResult::Ok)
        Efface_Ligne(e);
}

void commitBeforeMove(EditorWindow &e)
{
    const int box = e.state().currentBox;
    const Options &opt = e.settings().options;
    if (isEngineBox(box)) {
        Traitement_Engins(e);
        if (opt.eneng == 1 && !e.comboText().isEmpty()) {
            SavListeEngins(e.day().box(box), e.settings().enginListFile);
            e.clearComboList();
        }
    }
    if (isStationListBox(box) && opt.enaug == 1 && !e.comboText().isEmpty()) {
        SaveListeGares(e.comboText());
        e.clearComboList();
    }
}

void Change_ParitEngin(BoxValues &v, int box, const Options &options)
{
    if (box < 118 || box > 268)
        return;
    const int k = lineOf(box);               // 1..5 in this range
    const int l = lineBox(k, F::EnginTitu);  // main engine of the line
    const int p = l - kLineBoxes;            // main engine of the line above
    auto b = [&](int n) -> QString & { return v[size_t(n)]; };

    // The value carried into the line: as it is, or in railcar mode with its
    // number switched to the other parity.
    auto carried = [&options](const QString &value) {
        if (options.enaut != 1)
            return value;
        const EnginParts parts = ExtractEngin(value, false, options);
        return parts.letter + parite_Autom(parts.number) + u' ' + parts.emt;
    };
    const QString from = b(lineBox(k, F::De));
    const QString to = b(lineBox(k, F::A));
    const int um1 = F::EnginUm1 - F::EnginTitu;   // from the main engine to each unit
    const int um2 = F::EnginUm2 - F::EnginTitu;

    auto unit = [&](int engine, const QString &value) {
        b(engine) = carried(value);
        b(engine - 1) = QStringLiteral("UM");
        b(engine + 1) = from;
        b(engine + 2) = to;
    };
    // A unit box of blanks holds no unit: nothing of it is carried.
    auto unitAt = [&](int engine) { return !isEmptyUnit(b(engine)); };
    if (unitAt(p) && !unitAt(p + um1) && b(p + um2 + 1).isEmpty()) {
        b(l) = carried(b(p));
        b(l - 1) = QStringLiteral("T");
    } else if (unitAt(p) && unitAt(p + um1) && !unitAt(p + um2)) {
        b(l) = carried(b(p + um1));
        b(l - 1) = QStringLiteral("T");
        unit(l + um1, b(p));
    } else if (unitAt(p) && unitAt(p + um1) && unitAt(p + um2)) {
        b(l) = carried(b(p + um2));
        b(l - 1) = QStringLiteral("T");
        unit(l + um1, b(p + um1));
        unit(l + um2, b(p));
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

void Efface_Ligne(EditorWindow &e)
{
    const int k = currentLine(e);
    if (k >= 0)
        e.day().clearBoxes(lineBox(k, 0), lineBox(k, kLineBoxes - 1));
    e.redraw();
    e.setComboText(QString());
    e.setText1(QString());
}

} // namespace vopal
