#pragma once
// The printers the print system lists, and its default one. Qt reads them
// from the print system without a bound: a print server whose name servers
// never answer, or that takes connections and then says nothing, holds the
// asking thread for half a minute and more, and cannot be told to stop. Here
// the print system is checked first (printSystemStatus: a little more than a
// second at most) and the list is read only when it answers, on a thread of
// its own, for a few seconds at most (readPrintQueues): no window waits
// longer, and the program's end stops the thread and waits for it. Once the
// list has said that no printer is there because the print system does not
// answer, nothing else may ask Qt about printers for that task (a QPrinter
// asks too).
#include "platform/printsystem.h"
#include <QString>
#include <QStringList>

namespace vopal {

// How long the list may take once the print system has answered.
inline constexpr int kPrinterListMs = 3000;
// How long the program's end waits for a reading told to stop: the print
// system's library gives a server up to a second to take each request (it
// asks two) before it looks whether it should stop.
inline constexpr int kEndMs = 5000;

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

// The program's end, once its event loop is over: every reading still under
// way is told to stop and waited for, so that no thread is left inside the
// print system's library while the process ends and its libraries' static
// objects are destroyed. Gives back exitCode. Should a reading not end
// within kEndMs (a call of the library that does not come back), the process
// ends here with exitCode, without those destructors.
int endPrinterQuestions(int exitCode);

// One task of the driver (the start, a print, box H wrapped on the printer,
// the printer set-up, a font chosen or repaired) asks the print system once:
// while one of these lives, every printerList() gives the answer of the
// first. The function that begins the task makes it (the start, and those of
// the printing layer that the windows call: a window never does), and
// whatever the task calls on the way asks freely; a question outside any
// task is a task of its own. It belongs to the window's thread; one made
// while another lives adds nothing.
class OnePrinterAnswer {
public:
    OnePrinterAnswer();
    ~OnePrinterAnswer();
    OnePrinterAnswer(const OnePrinterAnswer &) = delete;
    OnePrinterAnswer &operator=(const OnePrinterAnswer &) = delete;
};

} // namespace vopal
