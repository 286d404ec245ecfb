/*
 * Completes missing recto printer-font settings by the layout's font rule, makes sure the position
 * table is loaded, then returns the screen font derived from those settings.
 */
#include "previewrenderer.h"
#include "printing/ui/printerfont.h"

namespace vopal {

QFont prepareRectoPreview(PrinterQuestions &questions, Settings &settings, PrintPositionTable &table,
                          const RectoPreviewLayout &layout)
{
    // Complete settings are left untouched, so neither the printer nor the fixed defaults replace
    // a font already chosen.
    if (!fontComplete(settings.rectoFont)) {
        if (layout.fontRule == PreviewFontRule::FromPrinter)
            ErreurPolice_Recto(questions, settings);
        else
            fillFixedFontDefaults(settings.rectoFont);
    }
    ensureParamsLoaded(table, settings.dataFolder());
    return rectoPreviewFont(settings.rectoFont, layout);
}

} // namespace vopal
