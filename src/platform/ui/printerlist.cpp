#include "printerlist.h"
#include "platform/seams.h"

#include <QPrinterInfo>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <list>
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
// What the waiting window gives the reading beyond its deadline to say
// itself what it found.
constexpr int kReportMs = 250;

// One reading of the list: written by the thread that reads, read by the one
// that waits for it and gives up at its deadline.
struct Reading {
    std::mutex lock;
    std::condition_variable over;
    bool checked = false;   // the print system's state is known
    bool done = false;      // and the list read where it answers
    PrinterList list;
    QDeadlineTimer deadline{kCheckMs + kPrinterListMs};
    // Nobody waits for the answer any more: the reading ends at once.
    std::atomic<bool> stop{false};
};

// What one reading does, on its own thread.
void read(Reading &reading, const std::optional<PrintServerPlace> &place, const HostLookup &lookup)
{
    QByteArray reached;
    const PrintSystemStatus status = printSystemStatus(place, lookup, &reached);
    {
        const std::lock_guard<std::mutex> hold(reading.lock);
        reading.list.status = status;
        reading.checked = true;
    }
    PrinterList list;
    list.status = status;
    // Where a test stands in for the print system, it lists no printer.
    if (list.answered() && place) {
        const PrintQueues queues = readPrintQueues(*place, reached, reading.deadline, reading.stop);
        if (queues.read) {
            list.names = queues.names;
            list.defaultName = queues.defaultName;
        } else {
            list.status.state = PrintSystemState::Silent;
            list.status.why = QStringLiteral("Le système d'impression n'a pas donné la liste des imprimantes à temps");
        }
    }
    const std::lock_guard<std::mutex> hold(reading.lock);
    reading.list = list;
    reading.done = true;
    reading.over.notify_all();
}

// The threads that read, each kept until it has ended: none is left to run
// on its own once the questions of its run are over.
class Readers {
public:
    ~Readers() { endAll(); }

    void start(const std::shared_ptr<Reading> &reading, const std::optional<PrintServerPlace> &place,
               const HostLookup &lookup)
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        joinEnded();
        try {
            m_running.push_back({std::thread([reading, place, lookup] { read(*reading, place, lookup); }), reading});
        } catch (const std::system_error &) {
            // No thread to be had: read here, within the same deadline.
            read(*reading, place, lookup);
        }
    }

    // Tells every reading to stop and waits for each; false when one did not
    // end within kEndMs.
    bool endAll()
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        for (Running &r : m_running)
            r.reading->stop = true;
        const QDeadlineTimer bound(kEndMs);
        bool ended = true;
        for (Running &r : m_running) {
            std::unique_lock<std::mutex> waiting(r.reading->lock);
            if (!r.reading->over.wait_until(waiting, bound.deadline<std::chrono::steady_clock>(),
                                            [&r] { return r.reading->done; })) {
                ended = false;
                continue;
            }
            waiting.unlock();
            r.thread.join();
        }
        // What did not end is let go: the caller ends the process without
        // the destructors it may still use.
        for (Running &r : m_running)
            if (r.thread.joinable())
                r.thread.detach();
        m_running.clear();
        return ended;
    }

private:
    struct Running {
        std::thread thread;
        std::shared_ptr<Reading> reading;
    };

    void joinEnded()
    {
        for (auto r = m_running.begin(); r != m_running.end();) {
            bool done = false;
            {
                const std::lock_guard<std::mutex> hold(r->reading->lock);
                done = r->reading->done;
            }
            if (done) {
                r->thread.join();
                r = m_running.erase(r);
            } else {
                ++r;
            }
        }
    }

    std::mutex m_lock;
    std::list<Running> m_running;
};

std::shared_ptr<Reading> newReading(Readers &readers)
{
    auto reading = std::make_shared<Reading>();
    if (!printSystemCanBeAsked()) {
        // Qt's own list, where the print system cannot be asked otherwise: read
        // here, at once.
        PrinterList list;
        list.names = QPrinterInfo::availablePrinterNames();
        const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
        if (!defaultPrinter.isNull())
            list.defaultName = defaultPrinter.printerName();
        reading->list = list;
        reading->checked = reading->done = true;
        return reading;
    }
    // The thread may outlive the seams: it is handed what it needs.
    readers.start(reading, platformSeams().printServerPlace(), platformSeams().hostLookup());
    return reading;
}

PrinterList waitFor(Reading &reading)
{
    std::unique_lock<std::mutex> hold(reading.lock);
    reading.over.wait_until(hold, (reading.deadline + kReportMs).deadline<std::chrono::steady_clock>(),
                            [&reading] { return reading.done; });
    if (reading.done)
        return reading.list;
    // Nobody waits for what it may still find.
    reading.stop = true;
    PrinterList late;
    late.status.state = PrintSystemState::Silent;
    late.status.why = reading.checked && reading.list.answered()
                        ? QStringLiteral("Le système d'impression n'a pas donné la liste des imprimantes à temps")
                        : QStringLiteral("Le système d'impression n'a pas répondu à temps");
    return late;
}

} // namespace

struct PrinterQuestions::Readings {
    Readers readers;
    // The reading started with the program, for the first question.
    std::shared_ptr<Reading> early;
};

PrinterQuestions::PrinterQuestions() : m_readings(std::make_unique<Readings>()) {}

// The readers, as they go, stop every reading still under way and wait for
// it.
PrinterQuestions::~PrinterQuestions() = default;

void PrinterQuestions::startReading()
{
    if (!m_readings->early)
        m_readings->early = newReading(m_readings->readers);
}

PrinterList PrinterQuestions::printerList()
{
    if (m_tasks > 0 && m_taskAnswer)
        return *m_taskAnswer;
    std::shared_ptr<Reading> reading = std::move(m_readings->early);
    m_readings->early.reset();
    if (!reading)
        reading = newReading(m_readings->readers);
    PrinterList list = waitFor(*reading);
    if (m_tasks > 0)
        m_taskAnswer = list;
    return list;
}

int PrinterQuestions::end(int exitCode)
{
    if (const std::shared_ptr<Reading> reading = std::move(m_readings->early))
        reading->stop = true;
    m_readings->early.reset();
    if (m_readings->readers.endAll())
        return exitCode;
    // A reading held inside the print system's library past every bound:
    // the process ends here, before the destructors of the libraries it
    // is in run under it.
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

OnePrinterAnswer::OnePrinterAnswer(PrinterQuestions &questions) : m_questions(questions)
{
    ++m_questions.m_tasks;
}

OnePrinterAnswer::~OnePrinterAnswer()
{
    if (--m_questions.m_tasks == 0)
        m_questions.m_taskAnswer.reset();
}

} // namespace vopal
