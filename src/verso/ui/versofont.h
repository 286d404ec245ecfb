#pragma once
// The verso printer font: the driver's choice through the font dialog (the
// "Choix Police" buttons of the verso editor), refused when the letter "W"
// would stand taller than the observation field, and its four keys in
// section "PoliceImprimanteVerso" of "Config.ini". The repair of missing
// settings is ErreurPolice_Verso (printing/ui/printerfont.h).
#include "core/settings.h"
#include "printing/ui/printerfont.h"
#include <functional>

namespace vopal {

// The font dialog preset with the verso font; a font too large is refused
// with a message and the dialog shown again preset with it. `chosen` runs
// once a font has come back from the dialog (the window shows the hourglass).
FontChoiceOutcome Police_Verso(PrinterQuestions &questions, Settings &settings,
                               const std::function<void()> &chosen = nullptr);

// Writes the four keys of the verso font, the size as a whole number of
// points. Returns whether all were written, and why not.
WriteResult SauvePolicesImprimanteVerso(const Settings &settings);

} // namespace vopal
