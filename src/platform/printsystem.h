#pragma once
// The print system's own word on a print queue and on the documents handed to
// it, where the program can ask it (CUPS). Qt hands a page over to the print
// system without telling whether it was taken: a queue that refuses jobs
// drops the page without a trace. Where the print system cannot be asked
// (a build without CUPS, Windows) every answer is "cannot tell".
#include <QList>
#include <QString>

namespace vopal {

enum class PrintAnswer { Yes, No, Unknown };

// Whether this build can ask the print system at all.
bool printSystemCanBeAsked();

// Whether the print system answers at all: a stopped one lists no printer,
// which is not the same as having none. No comes with the reason the
// connection to its server failed, in the system's words (no such socket,
// connection refused, host unreachable). A server on another machine is
// given a second to take the connection.
PrintAnswer printSystemAnswers(QString *why = nullptr);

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
