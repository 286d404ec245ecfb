#pragma once
// What the driver is told when no printer is to be found, wherever that is
// met: at the start, when printing, recto or verso, when choosing a printer,
// when the verso's box H is wrapped to the printer. A print system that does
// not answer lists no printer, and a machine without a print system has none:
// saying that no printer is installed would send him looking for the wrong
// fault, so each is told for what it is.
#include "platform/printsystem.h"
#include <QString>

namespace vopal {

// Where the missing printer is met: what the driver cannot do without one.
enum class NoPrinterMoment { StartUp, Printing, PrinterChoice, VersoWrapping };

struct PrinterWarning {
    QString title;
    QString text;
};

// The warning for the print system's state at that moment.
PrinterWarning printerWarning(const PrintSystemStatus &status, NoPrinterMoment moment);

// Shows the warning for the print system's state, as the question that
// found no printer met it (exclamation icon, OK).
void warnNoPrinter(NoPrinterMoment moment, const PrintSystemStatus &status);

} // namespace vopal
