#pragma once

namespace vopal {

class EditorWindow;

// The start-up procedure of an editor window, run by its load step: printer
// check, date of the day, settings of "Config.ini" (printer fonts repaired,
// identity block asked on the very first start, folders, options), pruning of
// the roster-folder list, the field over the train number of line 1 and the
// first drawing.
void Demarr_age(EditorWindow &editor);

} // namespace vopal
