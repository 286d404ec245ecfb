#include "printsystem.h"

#ifdef VOPAL_HAVE_CUPS
#include <cups/cups.h>
#include <cups/ppd.h>
#include <cerrno>
#include <cstring>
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
    // A connection to the print system's server, as every request of this
    // process makes it (CUPS_SERVER, client.conf, the local socket).
    http_t *http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 5000, nullptr);
    if (!http) {
        const int error = errno;
        if (why)
            *why = QString::fromLocal8Bit(std::strerror(error));
        return PrintAnswer::No;
    }
    httpClose(http);
    return PrintAnswer::Yes;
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
