#pragma once
// Printing the recto of the day onto the pre-printed A4 sheet (landscape):
// identity block, date, roster and day numbers, blocks B1, B2, B3 and the six
// train lines, each value at its entry of the print position table, the whole
// sheet moved by the recto general shift and the recto centring.
#include "core/daymodel.h"
#include "core/settings.h"
#include "printing/positiontable.h"
#include "printing/printsurface.h"
#include <QString>
#include <memory>

namespace vopal {

class PrinterQuestions;

enum class PrintOutcome {
    Printed,     // one page sent
    NoPrinter,   // no printer: the warning was shown, nothing printed
    Cancelled,   // the driver would not print on another printer than his choice
    Failed       // the page could not be started, the font could not be set, or
                 // the print system refused the page
};

// Prints the recto of the day on the surface: its plan with the print
// position table, in the recto printer font. The table must have been loaded
// by the caller. Tells a missing printer (warnNoPrinter) and completes a
// missing printer font; neither the plan nor the surface does.
PrintOutcome printRecto(PrinterQuestions &questions, PrintSurface &surface, const DayModel &day, Settings &settings,
                        const PrintPositionTable &table);

// Prints the recto on the printer chosen in the set-up, or the default
// printer (asking first when the chosen one is gone).
PrintOutcome SortieImpimante(PrinterQuestions &questions, const DayModel &day, Settings &settings,
                             const PrintPositionTable &table);

// Before the printer set-up dialog opens: false, the driver told why, when
// there is no printer to choose.
bool printersToChoose(PrinterQuestions &questions);

// The printer set-up: the dialog, once there are printers to choose; what the
// driver chooses there is the choice of the run from then on. Whether he
// chose.
bool PrinterSetUp(PrinterQuestions &questions, Settings &settings);

// Once the driver has said OK, a bulletin that did not come out, recto or
// verso, is never passed over in silence: he is told, with the reason.
void reportPrintFailure(const QString &reason);

// Before printing: when the printer chosen in "Configuration de l'impression"
// is gone, the driver is told and asked whether to print on the default
// printer instead; with no default printer but other printers there, he is
// offered the set-up dialog, and what he chooses there is the choice of the
// run from then on. False when he would not: nothing is printed.
bool confirmPrinterInUse(PrinterQuestions &questions, Settings &settings);

// Why a page did not come out of the surface, for the failure message.
QString refusalText(const PrintSurface &surface);

// The surface the day is printed on, recto and verso, and the verso measured
// with: the printer chosen in the printer set-up, or the default printer.
std::unique_ptr<PrintSurface> newPrintSurface(PrinterQuestions &questions, const Settings &settings);

} // namespace vopal
