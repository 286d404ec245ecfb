#include "versofont.h"
#include "printing/ui/printerfont.h"
#include "verso/versocells.h"

namespace vopal {

FontChoiceOutcome Police_Verso(PrinterQuestions &questions, Settings &settings, const std::function<void()> &chosen)
{
    return choosePrinterFont(questions, settings, FontSide::Verso, kObsFieldHeightMm, chosen);
}

WriteResult SauvePolicesImprimanteVerso(const Settings &settings)
{
    // The size as the whole number in force, which every start reads back
    // the same whatever the regional settings.
    return saveFontSettings(settings, FontSide::Verso);
}

} // namespace vopal
