#pragma once
// The preparing step of a recto preview drawing: the printer font completed
// by the layout's rule and the print position table loaded when it was not.
// What is drawn then is the pure paint of preview/rectopreview.h.
#include "core/settings.h"
#include "preview/rectopreview.h"
#include "printing/positiontable.h"

#include <QFont>

namespace vopal {

class PrinterQuestions;

// Missing recto printer-font settings are completed (the standard preview
// asks the printer and stores them in "Config.ini", or stores the fixed
// fall-backs when there is no printer; the large-font preview gives the fixed
// defaults in memory only), the table is loaded when horizontal entry 1 is
// empty, and the screen font to draw with is returned. Settings that cannot
// be completed leave the preview drawing in "MS Sans Serif" 8.
QFont prepareRectoPreview(PrinterQuestions &questions, Settings &settings, PrintPositionTable &table,
                          const RectoPreviewLayout &layout);

} // namespace vopal
