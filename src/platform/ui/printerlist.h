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
#include <memory>
#include <optional>

namespace vopal {

// How long the list may take once the print system has answered.
inline constexpr int kPrinterListMs = 3000;
// How long the program's end waits for a reading told to stop: the print
// system's library gives a server up to a second to take each request (it
// asks two) before it looks whether it should stop.
inline constexpr int kEndMs = 5000;

// The printer questions of one run: the readings of the list under way, the
// one started with the program for its first question, and the answer of the
// task in progress (OnePrinterAnswer). The run makes one and hands it to what
// asks about printers; it belongs to the window's thread. Its end (end())
// tells every reading still under way to stop and waits for it; so does its
// destruction, for as long, without ending the process.
class PrinterQuestions {
public:
    PrinterQuestions();
    ~PrinterQuestions();
    PrinterQuestions(const PrinterQuestions &) = delete;
    PrinterQuestions &operator=(const PrinterQuestions &) = delete;

    // The list now (or as the reading started at the start found it, for the
    // first question of the run).
    PrinterList printerList();

    // Starts reading the list in the background; the next printerList() takes
    // that reading instead of starting its own.
    void startReading();

    // The program's end, once its event loop is over: every reading still
    // under way is told to stop and waited for, so that no thread is left
    // inside the print system's library while the process ends and its
    // libraries' static objects are destroyed. Gives back exitCode. Should a
    // reading not end within kEndMs (a call of the library that does not come
    // back), the process ends here with exitCode, without those destructors.
    int end(int exitCode);

private:
    friend class OnePrinterAnswer;
    struct Readings;
    // The threads that read, and the reading started for the first question.
    std::unique_ptr<Readings> m_readings;
    // How many tasks are in progress, one inside the other, and the answer
    // the first question of the outermost one had.
    int m_tasks = 0;
    std::optional<PrinterList> m_taskAnswer;
};

// One task of the driver (the start, a print, box H wrapped on the printer,
// the printer set-up, a font chosen or repaired) asks the print system once:
// while one of these lives, every printerList() of its questions gives the
// answer of the first. The function that begins the task makes it (the
// start, and those of the printing layer that the windows call: a window
// never does), and whatever the task calls on the way asks freely; a question
// outside any task is a task of its own. It belongs to the window's thread;
// one made while another lives adds nothing.
class OnePrinterAnswer {
public:
    explicit OnePrinterAnswer(PrinterQuestions &questions);
    ~OnePrinterAnswer();
    OnePrinterAnswer(const OnePrinterAnswer &) = delete;
    OnePrinterAnswer &operator=(const OnePrinterAnswer &) = delete;

private:
    PrinterQuestions &m_questions;
};

} // namespace vopal
