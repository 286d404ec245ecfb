#pragma once
// What the verso windows open but do not own: the verso tuning mock-up and
// the verso centring dialog (both modal, over the window that asks), and the
// verso preview. The program sets them at start; an entry whose command is
// not set is shown disabled.
#include <QWidget>
#include <functional>

namespace vopal {

using VersoDialogCommand = std::function<void(QWidget *parent)>;

// The verso tuning mock-up, shown modally; when it returns, the print table
// holds the tuned positions.
void setVersoTuningCommand(VersoDialogCommand command);
const VersoDialogCommand &versoTuningCommand();

// The verso centring dialog on entry 96, shown modally; it saves and reloads
// the print table itself when it is confirmed or cancelled.
void setVersoCentringCommand(VersoDialogCommand command);
const VersoDialogCommand &versoCentringCommand();

} // namespace vopal
