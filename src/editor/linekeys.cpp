/*
 * Carries out the function keys of the floating fields on the train line of the current box.
 * lineFunctionKey picks a procedure by key code and field. Each procedure finds its line through
 * currentLine, which gives -1 outside the train lines, changes the day's boxes through editBoxes
 * and then redraws. The copied line lives in the editor state's lineBuffer, which is how F5 and F8
 * share it.
 */
#include "linekeys.h"
#include "vkeys.h"
#include "automatisms/store.h"
#include "core/boxmap.h"
#include "core/engine.h"
#include "core/reflists.h"
#include "core/trainline.h"
#include "platform/dialogs.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace vopal {

namespace {

namespace F = TrainField;

// The line (0..5) of the editor's current box, or -1 outside the train lines.
int currentLine(const EditState &state)
{
    return lineOf(state.currentBox);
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
        // In the text field these keys are not its own: returning false hands them back to the
        // caller.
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
    const int k = currentLine(e.state());
    // Index 0 has no line above to prepare a return run from, and -1 means no train line, so both
    // end here.
    if (k < 1)
        return;
    e.day().editBoxes([&](BoxValues &v) { prepareReturnRun(v, k, e.settings().options); });
    // The driver types the train number of the return run next.
    e.state().currentBox = lineBox(k, F::Numero);
    e.redraw();
    e.TabulationSouris();
    e.setText1(QString());
}

void keyEngineCarryOver(EditorWindow &e)
{
    const int box = e.state().currentBox;
    // Only a line engine box is changed, but the editor is redrawn in every case.
    if (isLineEngineBox(box))
        e.day().editBoxes([&](BoxValues &v) { Change_ParitEngin(v, box, e.settings().options); });
    e.redraw();
}

void keyCopyLine(EditorWindow &e)
{
    const int k = currentLine(e.state());
    if (k < 0)
        return;
    // The buffer sits in the editor state, so a layout switch carries it over and F8 in either
    // field pastes it.
    e.state().lineBuffer = copyLine(e.day().boxes(), k);
    showMessage(QString(),
                QStringLiteral(" Copie de la ligne du train ") + QString::number(k + 1)
                    + QStringLiteral("  effectuée "),
                MsgIcon::Information);
}

void keyCopyEnginesAbove(EditorWindow &e)
{
    const int box = e.state().currentBox;
    e.day().editBoxes([&](BoxValues &v) { copyEnginesAbove(v, box); });
}

void keyPasteLine(EditorWindow &e, KeyField field)
{
    const int k = currentLine(e.state());
    if (k < 0)
        return;
    e.day().editBoxes([&](BoxValues &v) { pasteLine(v, k, e.state().lineBuffer); });
    e.redraw();
    // The current box's new value is then shown in the field the key came from.
    const QString value = e.day().box(e.state().currentBox);
    if (field == KeyField::Text)
        e.setText1(value);
    else
        e.setComboText(value);
}

void keySaveLineAutomatism(EditorWindow &e)
{
    const int k = currentLine(e.state());
    if (k < 0)
        return;
    // lineNumberText gives the line one-based with a blank before it, so index 2 reads as " 3".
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
    // A train number the check refuses ends the save without a message here; the editor is still
    // redrawn and made idle.
    if (acceptTrainNumber(number, QStringLiteral("Numéro de train"))) {
        const AutomatismSave saved
            = saveAutomatism(e.settings().dataFolder(), automatismFromLine(e.day().boxes(), k, e.settings().options));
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
    const int k = currentLine(e.state());
    if (k < 0)
        return;
    const MsgResult answer =
        showMessage(QString(),
                    QStringLiteral(" Attention effacement de la ligne du train ") + QString::number(k + 1),
                    MsgIcon::Exclamation, MsgButtons::OkCancel, MsgResult::Ok);
    // Only Ok erases; Efface_Ligne finds the line again from the current box.
    if (answer == MsgResult::Ok)
        Efface_Ligne(e);
}

void commitBeforeMove(EditorWindow &e)
{
    const int box = e.state().currentBox;
    const Options &opt = e.settings().options;
    if (isEngineBox(box)) {
        e.tidyEngineUnlessAsRead();
        // An engine goes to its list from the day's box, just tidied, while a station goes from
        // the list field's own text.
        if (opt.eneng == 1 && !e.comboText().isEmpty()) {
            SavListeEngins(e.settings().dataFolder(), e.day().box(box), e.settings().enginListFile);
            e.clearComboList();
        }
    }
    if (isStationListBox(box) && opt.enaug == 1 && !e.comboText().isEmpty()) {
        SaveListeGares(e.settings().dataFolder(), e.comboText());
        e.clearComboList();
    }
}

void Efface_Ligne(EditorWindow &e)
{
    const int k = currentLine(e.state());
    // Fields 0 to kLineBoxes - 1 empty the whole line. Outside the lines nothing is emptied, yet
    // the redraw and the emptied fields still follow.
    if (k >= 0)
        e.day().clearBoxes(lineBox(k, 0), lineBox(k, kLineBoxes - 1));
    e.redraw();
    e.setComboText(QString());
    e.setText1(QString());
}

} // namespace vopal
