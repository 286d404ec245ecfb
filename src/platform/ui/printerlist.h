#pragma once
// The printers the print system lists, and its default one. Qt reads them
// from the print system without a bound: a print server whose name servers
// never answer, or that takes connections and then says nothing, holds the
// asking thread for half a minute and more. Here the print system is checked
// first (printSystemStatus: a little more than a second at most) and Qt's
// list is read only when it answers, on a thread of its own, for a few
// seconds at most: no window waits longer. Once the list has said that no
// printer is there because the print system does not answer, nothing else
// may ask Qt about printers for that task (a QPrinter asks too).
#include "platform/printsystem.h"
#include <QString>
#include <QStringList>

namespace vopal {

// How long Qt's list may take once the print system has answered.
inline constexpr int kPrinterListMs = 3000;

struct PrinterList {
    // Answers: the list below is the print system's; otherwise it lists
    // nothing, and says why.
    PrintSystemStatus status;
    QStringList names;     // each queue as Qt names it
    QString defaultName;   // empty: no default printer
    bool answered() const { return status.state == PrintSystemState::Answers; }
    bool has(const QString &name) const { return !name.isEmpty() && names.contains(name); }
};

// The list now (or as the reading started at the start found it, for the
// first question of the run).
PrinterList printerList();

// Starts reading the list in the background; the next printerList() takes
// that reading instead of starting its own.
void startPrinterListReading();

// One task of the driver (the start, a print, the printer set-up) asks the
// print system once: while one of these lives, every printerList() gives the
// answer of the first. It belongs to the window's thread; one made while
// another lives adds nothing.
class OnePrinterAnswer {
public:
    OnePrinterAnswer();
    ~OnePrinterAnswer();
    OnePrinterAnswer(const OnePrinterAnswer &) = delete;
    OnePrinterAnswer &operator=(const OnePrinterAnswer &) = delete;
};

} // namespace vopal
