#include "printerlist.h"
#include "platform/seams.h"

#include <QDeadlineTimer>
#include <QPrinterInfo>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

namespace vopal {

namespace {

// How long the check of the print system takes at most, with a margin for
// its thread to start on a busy machine.
constexpr int kCheckMs = 1250 + 250;

// One reading of the list: written by the thread that reads, read by the one
// that waits for it and gives up at its bound.
struct Reading {
    std::mutex lock;
    std::condition_variable over;
    bool checked = false;   // the print system's state is known
    bool done = false;      // and the list read where it answers
    PrinterList list;
    QDeadlineTimer deadline{kCheckMs + kPrinterListMs};
};

std::shared_ptr<Reading> startReading()
{
    auto reading = std::make_shared<Reading>();
    // The thread may outlive the seams: it is handed what it needs.
    const auto work = [reading, place = platformSeams().printServerPlace(), lookup = platformSeams().hostLookup()] {
        const PrintSystemStatus status = printSystemStatus(place, lookup);
        {
            const std::lock_guard<std::mutex> hold(reading->lock);
            reading->list.status = status;
            reading->checked = true;
        }
        PrinterList list;
        list.status = status;
        if (list.answered()) {
            list.names = QPrinterInfo::availablePrinterNames();
            const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
            if (!defaultPrinter.isNull())
                list.defaultName = defaultPrinter.printerName();
        }
        const std::lock_guard<std::mutex> hold(reading->lock);
        reading->list = list;
        reading->done = true;
        reading->over.notify_all();
    };
    try {
        std::thread(work).detach();
    } catch (const std::system_error &) {
        work();   // no thread to be had: read here, unbounded, as before
    }
    return reading;
}

PrinterList waitFor(Reading &reading)
{
    std::unique_lock<std::mutex> hold(reading.lock);
    reading.over.wait_until(hold, reading.deadline.deadline<std::chrono::steady_clock>(),
                            [&reading] { return reading.done; });
    if (reading.done)
        return reading.list;
    // The thread is left to end by itself; whatever it finds is not used.
    PrinterList late;
    late.status.state = PrintSystemState::Silent;
    late.status.why = reading.checked && reading.list.answered()
                        ? QStringLiteral("Le système d'impression n'a pas donné la liste des imprimantes à temps")
                        : QStringLiteral("Le système d'impression n'a pas répondu à temps");
    return late;
}

// The reading started with the program, for the first question.
std::shared_ptr<Reading> &earlyReading()
{
    static std::shared_ptr<Reading> reading;
    return reading;
}

// The task in progress, and the answer it keeps.
int &tasks()
{
    static int depth = 0;
    return depth;
}
std::optional<PrinterList> &taskAnswer()
{
    static std::optional<PrinterList> answer;
    return answer;
}

} // namespace

void startPrinterListReading()
{
    if (!earlyReading())
        earlyReading() = startReading();
}

PrinterList printerList()
{
    if (tasks() > 0 && taskAnswer())
        return *taskAnswer();
    std::shared_ptr<Reading> reading = std::move(earlyReading());
    earlyReading().reset();
    if (!reading)
        reading = startReading();
    PrinterList list = waitFor(*reading);
    if (tasks() > 0)
        taskAnswer() = list;
    return list;
}

OnePrinterAnswer::OnePrinterAnswer()
{
    ++tasks();
}

OnePrinterAnswer::~OnePrinterAnswer()
{
    if (--tasks() == 0)
        taskAnswer().reset();
}

} // namespace vopal
