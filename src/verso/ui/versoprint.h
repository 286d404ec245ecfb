#pragma once
// Printing the verso of the day onto the pre-printed back of the A4 form
// (landscape): the wrapping of box H on the printer's own metrics in the
// verso printer font, the verso plan walked on a print surface, the whole
// page moved by the verso general shift and centring, and the print command
// of the verso editor.
#include "core/daymodel.h"
#include "core/settings.h"
#include "printing/positiontable.h"
#include "printing/printsurface.h"

#include <functional>
#include <memory>

namespace vopal {

class PrinterQuestions;

enum class VersoPrintOutcome {
    Printed,     // the page was sent
    NoPrinter,   // no printer: the warning was shown, nothing printed
    Cancelled,   // the driver would not have box-H lines left out, or would not
                 // print on another printer than his choice
    Failed       // the page could not be made, the font could not be set, or
                 // the print system refused the page
};

// Gives the surface the verso printer font, completing missing settings
// first. False when the font is still incomplete.
bool useVersoFont(PrinterQuestions &questions, PrintSurface &surface, Settings &settings);

// The wrapped lines of box H from the day's texts, measured on the surface
// in the verso printer font: the train numbers (limit: the width of
// "888888"), the observations (limit: the observation line length less
// 5 mm). Without a printer the lines stay as they were: the train numbers
// say so, the observations say nothing. Returns whether the lines were made.
bool txtNumTrainHA_Change(PrinterQuestions &questions, DayModel &day, Settings &settings, PrintSurface &printer);
bool txtObsMec_AChange(PrinterQuestions &questions, DayModel &day, Settings &settings, const PrintPositionTable &table,
                       PrintSurface &printer);

// Both wrapped again on the printer the day is printed on, as the verso
// preview opens; the observations alone, once their line length was tuned.
void wrapBoxHOnPrinter(PrinterQuestions &questions, DayModel &day, Settings &settings, const PrintPositionTable &table);
void wrapObservationsOnPrinter(PrinterQuestions &questions, DayModel &day, Settings &settings,
                               const PrintPositionTable &table);

// Prints the verso of the day on the surface: its plan with the print table
// (loaded by the caller) and the wrapped lines as they are, in the verso
// printer font. Lines of box H that the form cannot hold are told first
// (OK prints the rest, Cancel nothing).
VersoPrintOutcome printVerso(PrinterQuestions &questions, PrintSurface &surface, const DayModel &day,
                             Settings &settings, const PrintPositionTable &table);

// The verso on the printer chosen in the set-up, or the default printer
// (asking first when the chosen one is gone), as the previews print it.
VersoPrintOutcome SortieImpVerso(PrinterQuestions &questions, const DayModel &day, Settings &settings,
                                 const PrintPositionTable &table);

// The verso editor's print: " IMPRIMER ?", the question about a chosen
// printer that is gone, then box H wrapped again and the verso printed, on
// one surface. `busy` is told when the work starts and ends.
VersoPrintOutcome versoPrintCommand(PrinterQuestions &questions, DayModel &day, Settings &settings,
                                    const PrintPositionTable &table, const std::function<void(bool)> &busy = nullptr);

} // namespace vopal
