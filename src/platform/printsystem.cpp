#include "printsystem.h"
#include "seams.h"

#ifdef VOPAL_HAVE_CUPS
#include "reasons.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cups/cups.h>
#include <cups/ppd.h>
#include <cerrno>
#include <cstring>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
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

// Why the print system refused, in French: its own message is in the
// session's language, English where none is set.
QString statusText(ipp_status_t status)
{
    switch (status) {
    case IPP_STATUS_ERROR_FORBIDDEN:
    case IPP_STATUS_ERROR_NOT_AUTHORIZED:
        return QStringLiteral("cet utilisateur n'a pas le droit d'imprimer sur cette imprimante");
    case IPP_STATUS_ERROR_NOT_AUTHENTICATED:
    case IPP_STATUS_ERROR_CUPS_AUTHENTICATION_CANCELED:
        return QStringLiteral("le système d'impression demande un mot de passe");
    case IPP_STATUS_ERROR_DOCUMENT_FORMAT_NOT_SUPPORTED:
        return QStringLiteral("l'imprimante ne prend pas ce format de document");
    case IPP_STATUS_ERROR_TOO_MANY_JOBS:
    case IPP_STATUS_ERROR_BUSY:
        return QStringLiteral("le système d'impression est occupé, réessayez dans un moment");
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
        return QStringLiteral("le service d'impression ne répond pas");
    case IPP_STATUS_ERROR_REQUEST_ENTITY:
        return QStringLiteral("le document est trop grand pour le système d'impression");
    default:
        break;
    }
    // The status' own name (an identifier of the print protocol), never the
    // English sentence that comes with it.
    return QStringLiteral("erreur « %1 »").arg(QString::fromLatin1(ippErrorString(status)));
}

QString refusal(ipp_status_t status, const QString &queue)
{
    switch (status) {
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
        return refusedQueue(queue);
    case IPP_STATUS_ERROR_NOT_FOUND:
        return QStringLiteral("L'imprimante « %1 » est introuvable.").arg(queue);
    default:
        return QStringLiteral("Le système d'impression a refusé le document pour l'imprimante « %1 » : %2.")
            .arg(queue, statusText(status));
    }
}

// The client configurations the print system reads, the user's first.
QStringList clientConfigs()
{
    const QString root = qEnvironmentVariableIsEmpty("CUPS_SERVERROOT") ? QStringLiteral("/etc/cups")
                                                                       : qEnvironmentVariable("CUPS_SERVERROOT");
    return {QDir::homePath() + QStringLiteral("/.cups/client.conf"), root + QStringLiteral("/client.conf")};
}

// Whether one of them names a print server ("ServerName host").
bool serverNamedIn(const QStringList &configs)
{
    for (const QString &path : configs) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        while (!file.atEnd()) {
            const QByteArray line = file.readLine().trimmed();
            if (line.size() > 10 && line.left(10).compare("ServerName", Qt::CaseInsensitive) == 0
                && (line.at(10) == ' ' || line.at(10) == '\t'))
                return true;
        }
    }
    return false;
}

// How long the print server has to take a connection, its name looked up
// first where it is named by a host name: the window waits meanwhile. A local
// one answers or refuses at once.
constexpr int kServerAnswerMs = 1000;
// What the check is given beyond that to say itself why it gave up.
constexpr int kReportMs = 250;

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

// The answer of one connection attempt. A local server whose queue of
// connections is full refuses with EAGAIN: it is there, only busy.
PrintAnswer answerOf(int error, QString *why)
{
    if (error == 0)
        return PrintAnswer::Yes;
    if (error == EAGAIN || error == EWOULDBLOCK)
        return PrintAnswer::Unknown;
    *why = systemErrorText(error);
    return PrintAnswer::No;
}

// Where the connection to the print server stands: written by the thread
// that connects, read by the one that waits for it and gives up at its bound.
struct ServerCheckState {
    std::mutex lock;
    std::condition_variable over;
    bool done = false;
    bool lookingUp = false;
    PrintAnswer answer = PrintAnswer::Unknown;
    QString why;
    QByteArray address;   // the socket address of the last attempt
};

// Connects to the print server at its place; the answer, and why not.
PrintAnswer connectToPrintServer(const PrintServerPlace &place, const HostLookup &lookup,
                                 const QDeadlineTimer &deadline, ServerCheckState &check, QString *why,
                                 QByteArray *address)
{
    const QByteArray &server = place.server;
    if (server.startsWith('/')) {
        sockaddr_un local{};
        local.sun_family = AF_LOCAL;
        if (size_t(server.size()) >= sizeof local.sun_path)
            return answerOf(ENAMETOOLONG, why);
        std::memcpy(local.sun_path, server.constData(), size_t(server.size()));
        *address = QByteArray(reinterpret_cast<const char *>(&local), sizeof local);
        return answerOf(connectBy(reinterpret_cast<const sockaddr *>(&local), sizeof local, deadline), why);
    }
    // A host name, or an address ("[::1]" for IPv6).
    QByteArray host = server;
    if (host.startsWith('[') && host.endsWith(']'))
        host = host.mid(1, host.size() - 2);
    {
        const std::lock_guard<std::mutex> hold(check.lock);
        check.lookingUp = true;
    }
    const HostAddresses found = lookup(host, place.port);
    {
        const std::lock_guard<std::mutex> hold(check.lock);
        check.lookingUp = false;
    }
    if (found.addresses.isEmpty()) {
        *why = found.error;
        return PrintAnswer::No;
    }
    // Each address of the host in turn (localhost: IPv6, then IPv4); the
    // last refusal is the one told.
    int error = ETIMEDOUT;
    for (const QByteArray &a : found.addresses) {
        if (deadline.hasExpired())
            break;
        *address = a;
        error = connectBy(reinterpret_cast<const sockaddr *>(a.constData()), socklen_t(a.size()), deadline);
        if (error == 0 || error == EAGAIN || error == EWOULDBLOCK)
            break;
    }
    return answerOf(error, why);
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

PrintServerPlace machinePrintServerPlace(const QString &root)
{
    PrintServerPlace place;
#ifdef VOPAL_HAVE_CUPS
    place.server = cupsServer();
    place.port = ippPort();
    place.named = !qEnvironmentVariableIsEmpty("CUPS_SERVER") || serverNamedIn(clientConfigs());
    // Without a socket of its own the print system names "localhost"; the
    // program of the server tells whether one is installed but stopped.
    for (const char *path : {"usr/sbin/cupsd", "usr/local/sbin/cupsd", "sbin/cupsd", "run/cups/cups.sock",
                             "var/run/cups/cups.sock"})
        place.installed = place.installed || QFileInfo::exists(QDir(root).filePath(QString::fromLatin1(path)));
#else
    Q_UNUSED(root);
#endif
    return place;
}

HostAddresses lookUpHost(const QByteArray &host, int port)
{
    HostAddresses result;
#ifdef VOPAL_HAVE_CUPS
    addrinfo wanted{};
    wanted.ai_family = AF_UNSPEC;
    wanted.ai_socktype = SOCK_STREAM;
    addrinfo *found = nullptr;
    if (const int failure = ::getaddrinfo(host.constData(), QByteArray::number(port).constData(), &wanted, &found)) {
        result.error = lookupErrorText(failure);
        return result;
    }
    for (const addrinfo *a = found; a; a = a->ai_next)
        result.addresses.append(QByteArray(reinterpret_cast<const char *>(a->ai_addr), int(a->ai_addrlen)));
    ::freeaddrinfo(found);
#else
    Q_UNUSED(host);
    Q_UNUSED(port);
#endif
    return result;
}

PrintAnswer printSystemAnswers(QString *why)
{
    return printSystemAnswers(platformSeams().printServerPlace(), platformSeams().hostLookup(), why);
}

PrintAnswer printSystemAnswers(const std::optional<PrintServerPlace> &place, const HostLookup &lookup, QString *why,
                               QByteArray *reachedAt)
{
#ifdef VOPAL_HAVE_CUPS
    if (!place)
        return PrintAnswer::Unknown;
    // Connected here rather than through the print system's own calls: their
    // clean-up after a failed connection overwrites the error that says why.
    // On a thread of its own, so that a name lookup that never ends cannot
    // hold the window: the thread is left to end by itself.
    const QDeadlineTimer deadline(kServerAnswerMs);
    auto check = std::make_shared<ServerCheckState>();
    const auto work = [check, place = *place, lookup, deadline] {
        QString reason;
        QByteArray address;
        const PrintAnswer answer = connectToPrintServer(place, lookup, deadline, *check, &reason, &address);
        const std::lock_guard<std::mutex> hold(check->lock);
        check->answer = answer;
        check->why = reason;
        check->address = address;
        check->done = true;
        check->over.notify_all();
    };
    try {
        std::thread(work).detach();
    } catch (const std::system_error &) {
        work();   // no thread to be had: asked here, as before
    }
    std::unique_lock<std::mutex> hold(check->lock);
    const bool done = check->over.wait_for(hold, std::chrono::milliseconds(kServerAnswerMs + kReportMs),
                                           [&check] { return check->done; });
    QString reason;
    PrintAnswer answer = PrintAnswer::No;
    if (done) {
        answer = check->answer;
        reason = check->why;
        if (reachedAt && answer != PrintAnswer::No)
            *reachedAt = check->address;
    } else if (check->lookingUp) {
        reason = QStringLiteral("Le nom du serveur d'impression « %1 » n'a pas pu être trouvé à temps (les "
                                "serveurs de noms ne répondent pas)")
                     .arg(QString::fromLocal8Bit(place->server));
    } else {
        reason = systemErrorText(ETIMEDOUT);
    }
    if (answer == PrintAnswer::No && why)
        *why = reason;
    return answer;
#else
    Q_UNUSED(place);
    Q_UNUSED(lookup);
    Q_UNUSED(why);
    Q_UNUSED(reachedAt);
    return PrintAnswer::Unknown;
#endif
}

PrintSystemStatus printSystemStatus()
{
    return printSystemStatus(platformSeams().printServerPlace(), platformSeams().hostLookup());
}

PrintSystemStatus printSystemStatus(const std::optional<PrintServerPlace> &place, const HostLookup &lookup,
                                    QByteArray *reachedAt)
{
    if (!place)
        return {};
    QString why;
    if (printSystemAnswers(place, lookup, &why, reachedAt) != PrintAnswer::No)
        return {};
    // Nothing to connect to and nothing to start: no print system at all.
    if (!place->named && !place->installed)
        return {PrintSystemState::NotInstalled, QString()};
    return {PrintSystemState::Silent, why};
}

PrintQueues readPrintQueues(const PrintServerPlace &place, const QByteArray &address, const QDeadlineTimer &deadline,
                            const std::atomic<bool> &stop)
{
    PrintQueues queues;
#ifdef VOPAL_HAVE_CUPS
    http_addrlist_t reached{};
    if (address.isEmpty() || size_t(address.size()) > sizeof reached.addr || stop.load())
        return queues;
    std::memcpy(&reached.addr, address.constData(), size_t(address.size()));
    // No password is asked for a list: a window of this thread's own would
    // wait for the driver, or the terminal for nobody.
    cupsSetPasswordCB2([](const char *, http_t *, const char *, const char *, void *) -> const char * { return nullptr; },
                       nullptr);
    // The address the check reached: no second name lookup, which could wait
    // as long as the name servers do.
    http_t *http = httpConnect2(place.server.constData(), place.port, &reached, reached.addr.addr.sa_family,
                                cupsEncryption(), 1, int(qMax<qint64>(1, deadline.remainingTime())), nullptr);
    if (!http)
        return queues;
    // Every wait for the server (its answer, room to write) comes back here
    // each tenth of a second: the question ends at its deadline, or as soon
    // as nobody waits for it any more.
    struct Waiting {
        const QDeadlineTimer &deadline;
        const std::atomic<bool> &stop;
        bool gaveUp = false;
    } waiting{deadline, stop};
    httpSetTimeout(
        http, 0.1,
        [](http_t *, void *data) {
            auto *w = static_cast<Waiting *>(data);
            if (w->stop.load() || w->deadline.hasExpired())
                w->gaveUp = true;
            return w->gaveUp ? 0 : 1;
        },
        &waiting);
    // The list as the print system's library makes it for Qt: its queues and
    // their instances, the printers it finds on the network, the default one
    // (the user's choice, else the server's).
    cups_dest_t *dests = nullptr;
    const int count = cupsGetDests2(http, &dests);
    httpClose(http);
    if (!waiting.gaveUp) {
        queues.read = true;
        for (int i = 0; i < count; ++i) {
            QString name = QString::fromLocal8Bit(dests[i].name);
            if (dests[i].instance)
                name += u'/' + QString::fromLocal8Bit(dests[i].instance);
            queues.names.append(name);
            if (dests[i].is_default && queues.defaultName.isEmpty())
                queues.defaultName = name;
        }
    }
    cupsFreeDests(count, dests);
#else
    Q_UNUSED(place);
    Q_UNUSED(address);
    Q_UNUSED(deadline);
    Q_UNUSED(stop);
#endif
    return queues;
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
        return Submission{PrintAnswer::No, refusal(status, queue), 0};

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
