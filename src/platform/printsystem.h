#pragma once
// The print system's own word on a print queue and on the documents handed to
// it, where the program can ask it (CUPS). Qt hands a page over to the print
// system without telling whether it was taken: a queue that refuses jobs
// drops the page without a trace. Where the print system cannot be asked
// (a build without CUPS, Windows) every answer is "cannot tell".
#include <QByteArray>
#include <QDeadlineTimer>
#include <QList>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <optional>

namespace vopal {

enum class PrintAnswer { Yes, No, Unknown };

// Whether this build can ask the print system at all.
bool printSystemCanBeAsked();

// Where this process reaches its print server, and what the machine has of
// a print system of its own.
struct PrintServerPlace {
    QByteArray server;      // a local socket ("/run/cups/cups.sock"), a host name or an address
    int port = 631;         // on a host
    bool named = false;     // CUPS_SERVER or a ServerName of client.conf names it
    bool installed = false; // the machine has a print server (its program, or its socket)
};
// The machine's own answer (the platform seams ask it). Its program and its
// socket are looked for under root ("/": the machine's own; a test gives a
// folder of its own).
PrintServerPlace machinePrintServerPlace(const QString &root = QStringLiteral("/"));

// The addresses of a host, each a socket address as the system takes it, or
// why there are none.
struct HostAddresses {
    QList<QByteArray> addresses;
    QString error;
};
// Looks a host name up. It may wait as long as the name servers do, so it is
// called where nobody waits for it longer than they want to.
using HostLookup = std::function<HostAddresses(const QByteArray &host, int port)>;
// The system's resolver (the platform seams give it).
HostAddresses lookUpHost(const QByteArray &host, int port);

// Whether the print system answers at all: a stopped one lists no printer,
// which is not the same as having none. No comes with the reason the
// connection to its server failed, in the system's words (no such socket,
// connection refused, host unreachable, no answer). The whole check, name
// lookup included, takes a little more than a second at most; a server that
// is only busy (its queue of connections full) is not silent: Unknown.
PrintAnswer printSystemAnswers(QString *why = nullptr);
// The same at a place, with a lookup (nullopt: a test stands in for the print
// system, Unknown); it reads no seam, so that it may run on any thread. Where
// the server was reached (or found busy), reachedAt is given its socket address.
PrintAnswer printSystemAnswers(const std::optional<PrintServerPlace> &place, const HostLookup &lookup,
                               QString *why = nullptr, QByteArray *reachedAt = nullptr);

// What the driver is told when no printer is to be found.
enum class PrintSystemState {
    Answers,        // it answers (or cannot be asked): no printer is installed in it
    NotInstalled,   // the machine has no print system and none is named elsewhere
    Silent          // there is one, stopped or out of reach
};
struct PrintSystemStatus {
    PrintSystemState state = PrintSystemState::Answers;
    QString why;   // Silent: why its server did not answer
};
// Asks the print system where a test does not stand in for it. It takes as
// long as printSystemAnswers at most.
PrintSystemStatus printSystemStatus();
// The same at a place, with a lookup; on any thread. reachedAt: as for
// printSystemAnswers.
PrintSystemStatus printSystemStatus(const std::optional<PrintServerPlace> &place, const HostLookup &lookup,
                                    QByteArray *reachedAt = nullptr);

// The printers of the print system, each named as Qt names it ("queue", or
// "queue/instance"), and the default one.
struct PrintQueues {
    bool read = false;     // false: not had in time, or no longer wanted
    QStringList names;
    QString defaultName;   // empty: no default printer
};

// The printers the program may print on, as the print system lists them,
// with its state.
struct PrinterList {
    // Answers: the list below is the print system's; otherwise it lists
    // nothing, and says why.
    PrintSystemStatus status;
    QStringList names;     // each queue as Qt names it
    QString defaultName;   // empty: no default printer
    bool answered() const { return status.state == PrintSystemState::Answers; }
    bool has(const QString &name) const { return !name.isEmpty() && names.contains(name); }
};

// Asks the print server at its place, at the socket address its check
// reached, for its printers. Every wait for the server's answer ends at the
// deadline, or within a tenth of a second once stop is set: a server that
// takes the connection and then says nothing holds the asking thread no
// longer than that, and the second the library gives it to take each of its
// two requests. Where the server is this machine's, the library also looks
// for printers on the network, for a second at most. Neither is shortened
// by stop. On any thread (it reads no seam); nothing is read where the
// print system cannot be asked.
PrintQueues readPrintQueues(const PrintServerPlace &place, const QByteArray &address, const QDeadlineTimer &deadline,
                            const std::atomic<bool> &stop);

// Whether the queue takes new jobs now (a queue set to refuse them, or gone,
// does not). The queue as Qt names it, an instance after a "/" allowed.
PrintAnswer queueAcceptsJobs(const QString &queue);

// Where this user's jobs on a queue stand before a document is sent, so that
// the job the document makes can be told from the ones before it.
struct JobMark {
    int lastJob = -1;   // the highest job number so far, 0 none; -1 cannot tell
};
JobMark markJobs(const QString &queue);

struct Submission {
    PrintAnswer taken = PrintAnswer::Unknown;   // No: refused, nothing is printed
    QString reason;                             // why, in French, when refused
    int job = 0;                                // the job it made, 0 when unknown
};

// A paper tray of a queue, as its description (PPD) lists it: the name the
// print system takes ("Tray2") and the text shown for it ("Bac 2").
struct InputSlot {
    QString key;
    QString text;
    bool operator==(const InputSlot &) const = default;
};
// The paper trays a queue offers, in its description's order; none when it
// lists none or cannot be asked.
QList<InputSlot> inputSlots(const QString &queue);

// What became of the document this thread has just handed to the print system
// for the queue: refused at its submission, or its job already cancelled or
// aborted. Call it right after the document went out and before anything else
// on this thread asks the print system: the submission's own status is read
// first, and the print system keeps one per thread.
Submission lastSubmission(const QString &queue, const JobMark &before);

} // namespace vopal
