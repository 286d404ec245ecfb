#include "printsystem.h"

#ifdef VOPAL_HAVE_CUPS
#include "reasons.h"

#include <QDeadlineTimer>

#include <cups/cups.h>
#include <cups/ppd.h>
#include <cerrno>
#include <cstring>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace vopal {

namespace {

#ifdef VOPAL_HAVE_CUPS
// The queue without the instance that may follow a "/".
QByteArray queueName(const QString &queue)
{
    return queue.section(u'/', 0, 0).toLocal8Bit();
}

QString refusedQueue(const QString &queue)
{
    return QStringLiteral("L'imprimante « %1 » refuse les travaux d'impression.").arg(queue);
}

QString refusal(ipp_status_t status, const char *message, const QString &queue)
{
    switch (status) {
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
        return refusedQueue(queue);
    case IPP_STATUS_ERROR_NOT_FOUND:
        return QStringLiteral("L'imprimante « %1 » est introuvable.").arg(queue);
    default:
        return QStringLiteral("Le système d'impression a refusé le document pour l'imprimante « %1 » : %2.")
            .arg(queue, QString::fromLocal8Bit(message ? message : ""));
    }
}

// How long a print server on another machine has to take a connection: the
// window waits meanwhile. A local one answers or refuses at once.
constexpr int kServerAnswerMs = 1000;

// Connects to one address of the print server; 0, or the error the attempt
// itself gave (ETIMEDOUT when the deadline passed first).
int connectBy(const sockaddr *address, socklen_t length, const QDeadlineTimer &deadline)
{
    const int fd = ::socket(address->sa_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return errno;
    int error = ::connect(fd, address, length) == 0 ? 0 : errno;
    if (error == EINPROGRESS || error == EINTR) {
        error = ETIMEDOUT;
        for (;;) {
            pollfd waiting{fd, POLLOUT, 0};
            const int ready = ::poll(&waiting, 1, int(deadline.remainingTime()));
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready < 0) {
                error = errno;
            } else if (ready > 0) {
                socklen_t size = sizeof error;
                if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0)
                    error = errno;
            }
            break;
        }
    }
    ::close(fd);
    return error;
}

// Connects to the print server as every request of this process would reach
// it (CUPS_SERVER, client.conf, the local socket): "" when it takes the
// connection, else why not, in the system's words.
QString connectToPrintServer()
{
    const QDeadlineTimer deadline(kServerAnswerMs);
    const QByteArray server = cupsServer();
    if (server.startsWith('/')) {
        sockaddr_un local{};
        local.sun_family = AF_LOCAL;
        if (size_t(server.size()) >= sizeof local.sun_path)
            return systemErrorText(ENAMETOOLONG);
        std::memcpy(local.sun_path, server.constData(), size_t(server.size()));
        const int error = connectBy(reinterpret_cast<const sockaddr *>(&local), sizeof local, deadline);
        return error ? systemErrorText(error) : QString();
    }
    // A host name, or an address ("[::1]" for IPv6).
    QByteArray host = server;
    if (host.startsWith('[') && host.endsWith(']'))
        host = host.mid(1, host.size() - 2);
    addrinfo wanted{};
    wanted.ai_family = AF_UNSPEC;
    wanted.ai_socktype = SOCK_STREAM;
    addrinfo *found = nullptr;
    if (const int failure = ::getaddrinfo(host.constData(), QByteArray::number(ippPort()).constData(), &wanted, &found))
        return failure == EAI_SYSTEM ? systemErrorText(errno) : QString::fromLocal8Bit(::gai_strerror(failure));
    // Each address of the host in turn (localhost: IPv6, then IPv4); the
    // last refusal is the one told.
    int error = EHOSTUNREACH;
    for (const addrinfo *a = found; a && !deadline.hasExpired(); a = a->ai_next) {
        error = connectBy(a->ai_addr, a->ai_addrlen, deadline);
        if (error == 0)
            break;
    }
    ::freeaddrinfo(found);
    return error ? systemErrorText(error) : QString();
}

// This user's jobs on the queue, all of them (completed ones too, while the
// print system keeps them); nullptr when it cannot be asked.
struct Jobs {
    cups_job_t *list = nullptr;
    int count = -1;
    explicit Jobs(const QString &queue)
    {
        count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &list, queueName(queue).constData(), 1, CUPS_WHICHJOBS_ALL);
    }
    ~Jobs()
    {
        if (list)
            cupsFreeJobs(count, list);
    }
    Jobs(const Jobs &) = delete;
    Jobs &operator=(const Jobs &) = delete;
};
#endif

} // namespace

bool printSystemCanBeAsked()
{
#ifdef VOPAL_HAVE_CUPS
    return true;
#else
    return false;
#endif
}

PrintAnswer printSystemAnswers(QString *why)
{
#ifdef VOPAL_HAVE_CUPS
    // Connected here rather than through the print system's own calls: their
    // clean-up after a failed connection overwrites the error that says why.
    const QString error = connectToPrintServer();
    if (error.isEmpty())
        return PrintAnswer::Yes;
    if (why)
        *why = error;
    return PrintAnswer::No;
#else
    Q_UNUSED(why);
    return PrintAnswer::Unknown;
#endif
}

PrintAnswer queueAcceptsJobs(const QString &queue)
{
#ifdef VOPAL_HAVE_CUPS
    const QByteArray name = queueName(queue);
    const QByteArray instance = queue.section(u'/', 1).toLocal8Bit();
    cups_dest_t *dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(),
                                         instance.isEmpty() ? nullptr : instance.constData());
    if (!dest)
        return cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND ? PrintAnswer::No : PrintAnswer::Unknown;
    const char *accepting = cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    const PrintAnswer a = !accepting ? PrintAnswer::Unknown
                        : std::strcmp(accepting, "true") == 0 ? PrintAnswer::Yes : PrintAnswer::No;
    cupsFreeDests(1, dest);
    return a;
#else
    Q_UNUSED(queue);
    return PrintAnswer::Unknown;
#endif
}

JobMark markJobs(const QString &queue)
{
#ifdef VOPAL_HAVE_CUPS
    const Jobs jobs(queue);
    if (jobs.count < 0)
        return JobMark{};
    int last = 0;
    for (int i = 0; i < jobs.count; ++i)
        last = qMax(last, jobs.list[i].id);
    return JobMark{last};
#else
    Q_UNUSED(queue);
    return JobMark{};
#endif
}

QList<InputSlot> inputSlots(const QString &queue)
{
    QList<InputSlot> trays;
#ifdef VOPAL_HAVE_CUPS
    // The trays are an option of the queue's description; the print system's
    // newer interface names them only by the standard words ("tray-1"), not
    // as the description calls them and as a job takes them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    const char *file = cupsGetPPD(queueName(queue).constData());
    if (!file)
        return trays;
    if (ppd_file_t *ppd = ppdOpenFile(file)) {
        if (const ppd_option_t *option = ppdFindOption(ppd, "InputSlot"))
            for (int i = 0; i < option->num_choices; ++i) {
                const ppd_choice_t &c = option->choices[i];
                const QString key = QString::fromUtf8(c.choice);
                // Descriptions older than UTF-8 say so.
                const bool latin1 = ppd->lang_encoding && std::strcmp(ppd->lang_encoding, "ISOLatin1") == 0;
                const QString text = (latin1 ? QString::fromLatin1(c.text) : QString::fromUtf8(c.text)).trimmed();
                trays.append(InputSlot{key, text.isEmpty() ? key : text});
            }
        ppdClose(ppd);
    }
#pragma GCC diagnostic pop
    ::unlink(file);
#else
    Q_UNUSED(queue);
#endif
    return trays;
}

Submission lastSubmission(const QString &queue, const JobMark &before)
{
#ifdef VOPAL_HAVE_CUPS
    // First the status of the submission itself, before another request
    // replaces it.
    const ipp_status_t status = cupsLastError();
    if (status >= IPP_STATUS_ERROR_BAD_REQUEST)
        return Submission{PrintAnswer::No, refusal(status, cupsLastErrorString(), queue), 0};

    // Then the job it made: the first of this user's jobs after the mark.
    if (before.lastJob >= 0) {
        const Jobs jobs(queue);
        const cups_job_t *made = nullptr;
        for (int i = 0; i < jobs.count; ++i)
            if (jobs.list[i].id > before.lastJob && (!made || jobs.list[i].id < made->id))
                made = &jobs.list[i];
        if (made) {
            if (made->state == IPP_JSTATE_CANCELED || made->state == IPP_JSTATE_ABORTED)
                return Submission{PrintAnswer::No,
                                  QStringLiteral("Le travail d'impression n° %1 a été annulé par le système "
                                                 "d'impression (imprimante « %2 »).")
                                      .arg(made->id)
                                      .arg(queue),
                                  made->id};
            return Submission{PrintAnswer::Yes, QString(), made->id};
        }
    }
    // No job to be seen (the print system may keep no history): the queue's
    // own state decides whether it could have taken one.
    if (queueAcceptsJobs(queue) == PrintAnswer::No)
        return Submission{PrintAnswer::No, refusedQueue(queue), 0};
    return Submission{};
#else
    Q_UNUSED(queue);
    Q_UNUSED(before);
    return Submission{};
#endif
}

} // namespace vopal
