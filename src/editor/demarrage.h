#pragma once

class QWidget;

namespace vopal {

class DayModel;
class PrinterQuestions;
struct Settings;

// The start-up procedure of an editor window, run by its load step: printer
// check, date of the day, settings of "Config.ini" (printer fonts repaired,
// identity block asked on the very first start, over `dialogParent`; folders,
// options), pruning of the roster-folder list. The editor then places its
// field over the train number of line 1, shows the roster folder and draws.
void Demarr_age(PrinterQuestions &questions, Settings &settings, DayModel &day, QWidget *dialogParent);

} // namespace vopal
