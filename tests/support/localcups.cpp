/*
 * Runs a private cupsd for tests and drives it with the print system's command-line tools. start()
 * checks the installed files, root rights and tools, then writes the cupsd and cups-pdf
 * configuration into the temporary folder. It launches cupsd with the cups-pdf file bind-mounted
 * in a private mount namespace, points CUPS_SERVER at its socket and polls until it answers. The
 * queue methods, job queries and output waits go through run(), which leaves the reason for a
 * failure in m_error for whyNot(); they rely on start() having succeeded, since only then does
 * CUPS_SERVER name the private socket.
 */
#include "localcups.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#ifdef VOPAL_TEST_HAVE_CUPS
#include <cups/cups.h>
#endif
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace vopal::test {

namespace {

// Installed paths that start() requires; kCupsPdfConf is the file the private copy is mounted
// over, and kCupsPdfPpd is the description addQueue() copies.
const QString kCupsd = QStringLiteral("/usr/sbin/cupsd");
const QString kCupsPdfBackend = QStringLiteral("/usr/lib/cups/backend/cups-pdf");
const QString kCupsPdfConf = QStringLiteral("/etc/cups/cups-pdf.conf");
const QString kCupsPdfPpd = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd");
// Appended to the messages about a missing prerequisite.
const QString kInstall = QStringLiteral(" (scripts/install-deps.sh installs it)");

// Returns false when the file cannot be opened, or when the write or the flush reports an error;
// an existing file is truncated first.
bool writeText(const QString &path, const QString &text)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(text.toUtf8()) >= 0 && f.flush();
}

} // namespace

// stop() runs in the body, before the members are destroyed, so the cupsd is ended while its
// temporary folder still exists.
LocalCups::~LocalCups()
{
    stop();
}

// Every file of the private print system lives under the temporary folder, and this is how each
// one is located.
QString LocalCups::path(const QString &relative) const
{
    return m_dir.filePath(relative);
}

// The checks run from cheapest to costliest, and each failure fills m_error and returns false
// before anything is started.
bool LocalCups::start()
{
    for (const QString &file : {kCupsd, kCupsPdfBackend, kCupsPdfConf, kCupsPdfPpd}) {
        if (!QFileInfo::exists(file)) {
            m_error = file + QStringLiteral(" is missing: CUPS and cups-pdf are not installed") + kInstall;
            return false;
        }
    }
    // Installed, but out of a user's reach: cups-pdf writes as root, and its
    // configuration is replaced by a mount, which only root may make. (A
    // user's PATH does not even hold the print system's administration
    // tools, in /usr/sbin.)
    if (geteuid() != 0) {
        m_error = QStringLiteral("not run as root: CUPS and cups-pdf are installed, but the test's own cupsd "
                                 "needs root (cups-pdf runs as root, and its configuration is mounted over)");
        return false;
    }
    // These tools are needed by the launch itself (unshare, setpriv) and by the later queue and
    // output methods.
    for (const char *tool : {"lpadmin", "lpstat", "cupsaccept", "cupsreject", "unshare", "setpriv", "pdftocairo", "pdftotext"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
            m_error = QString::fromLatin1(tool) + QStringLiteral(" was not found") + kInstall;
            return false;
        }
    }
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder: ") + m_dir.errorString();
        return false;
    }
    // The filters run as the user "lp": they must reach the queue descriptions.
    ::chmod(QFile::encodeName(m_dir.path()).constData(), 0755);
    // The folders that the three configuration files below point into; cupsd and cups-pdf expect
    // them to exist.
    for (const char *sub : {"etc", "spool/tmp", "cache", "run", "log", "out", "cups-pdf-spool", "gs-tmp"})
        QDir(m_dir.path()).mkpath(QString::fromLatin1(sub));

    // cupsd listens only on this socket path, which is why the folder lives under /tmp.
    const QString socket = this->socket();
    // The && chain stops at the first file that fails. The cups-pdf copy sits at the folder's root
    // rather than in etc, since it is mounted over the system file, not read by cupsd.
    const bool written =
        writeText(path(QStringLiteral("etc/cupsd.conf")),
                  QStringLiteral("LogLevel info\n"
                                 "MaxLogSize 0\n"
                                 "Listen %1\n"
                                 // The state files (the printcap among them)
                                 // are written at once, not half a minute later.
                                 "DirtyCleanInterval 0\n"
                                 "Browsing No\n"
                                 "WebInterface No\n"
                                 "DefaultAuthType None\n"
                                 "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                 "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
                      .arg(socket))
        && writeText(path(QStringLiteral("etc/cups-files.conf")),
                     QStringLiteral("ServerRoot %1/etc\n"
                                    "RequestRoot %1/spool\n"
                                    "TempDir %1/spool/tmp\n"
                                    "CacheDir %1/cache\n"
                                    "StateDir %1/run\n"
                                    "AccessLog %1/log/access_log\n"
                                    "ErrorLog %1/log/error_log\n"
                                    "PageLog %1/log/page_log\n"
                                    // Its default is the machine's own
                                    // (/etc/printcap, /run/cups/printcap):
                                    // the test's queues would be written there.
                                    "Printcap %1/etc/printcap\n"
                                    "ServerKeychain %1/etc/ssl\n"
                                    "SystemGroup root\n")
                         .arg(m_dir.path()))
        && writeText(path(QStringLiteral("cups-pdf.conf")),
                     QStringLiteral("Out %1/out\n"
                                    "AnonDirName %1/out\n"
                                    "Spool %1/cups-pdf-spool\n"
                                    "Log %1/log\n"
                                    "LogType 1\n"
                                    "GSTmp %1/gs-tmp\n"
                                    "Grp lp\n"
                                    "Label 1\n")
                         .arg(m_dir.path()));
    // A single message covers all three files, since written does not record which one failed.
    if (!written) {
        m_error = QStringLiteral("cannot write the configuration in ") + m_dir.path();
        return false;
    }

    // setpriv: the cupsd is killed with this process; unshare: the bind mount
    // of the cups-pdf configuration stays inside the cupsd's own namespace.
    m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
    // The shell gets "sh" as $0, then $1 the private cups-pdf.conf bound over $2 the system one,
    // and cupsd as $3 run in the foreground (-f) with $4 and $5 as its two configuration files. A
    // failed mount ends the shell before cupsd runs, which the polling loop below sees as the
    // process finishing.
    m_cupsd.start(QStringLiteral("setpriv"),
                  {QStringLiteral("--pdeathsig"), QStringLiteral("KILL"), QStringLiteral("--"),
                   QStringLiteral("unshare"), QStringLiteral("--mount"), QStringLiteral("--propagation"),
                   QStringLiteral("private"), QStringLiteral("--"), QStringLiteral("/bin/sh"), QStringLiteral("-c"),
                   QStringLiteral("mount --bind \"$1\" \"$2\" && exec \"$3\" -f -c \"$4\" -s \"$5\""),
                   QStringLiteral("sh"), path(QStringLiteral("cups-pdf.conf")), kCupsPdfConf, kCupsd,
                   path(QStringLiteral("etc/cupsd.conf")), path(QStringLiteral("etc/cups-files.conf"))});
    // Only proves that setpriv itself started; whether cupsd came up is learned by the polling
    // below.
    if (!m_cupsd.waitForStarted(10000)) {
        m_error = QStringLiteral("cupsd could not be started: ") + m_cupsd.errorString();
        return false;
    }
    // A nonzero m_pid is what tells stop() there is a daemon to end.
    m_pid = m_cupsd.processId();

    // From here on this process and its children use the private cupsd only.
    qputenv("CUPS_SERVER", QFile::encodeName(socket));
    // Cleared so that a default destination taken from the environment cannot send jobs to a queue
    // other than the private server's default.
    qunsetenv("LPDEST");
    qunsetenv("PRINTER");

    // Each pass needs both the socket file and a successful lpstat -r; otherwise it waits up to
    // 100 ms for the process to exit, which counts as a failed start.
    QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired()) {
        if (QFileInfo::exists(socket) && run(QStringLiteral("lpstat"), {QStringLiteral("-r")}))
            return true;
        if (m_cupsd.waitForFinished(100)) {
            // The merged output of the shell and cupsd, plus the error log, say why it ended.
            m_error = QStringLiteral("cupsd could not be started: ")
                      + QString::fromLocal8Bit(m_cupsd.readAll()).trimmed() + logTail();
            // The process is already gone, so stop() has nothing to do.
            m_pid = 0;
            return false;
        }
    }
    // Replaces the failure message each lpstat attempt left in m_error.
    m_error = QStringLiteral("cupsd did not answer within 20 s") + logTail();
    // A daemon that started but never answered is not left running.
    stop();
    return false;
}

QString LocalCups::printcap() const
{
    return path(QStringLiteral("etc/printcap"));
}

QString LocalCups::socket() const
{
    return path(QStringLiteral("cups.sock"));
}

void LocalCups::pointAt(const QString &server)
{
    // Only this process's environment changes, and children started afterwards inherit it.
    qputenv("CUPS_SERVER", QFile::encodeName(server));
#ifdef VOPAL_TEST_HAVE_CUPS
    // The print system reads the variable once per thread.
    cupsSetServer(QFile::encodeName(server).constData());
#endif
}

// Returns at once when nothing was started or it was already stopped, so the destructor after an
// explicit stop() does nothing.
void LocalCups::stop()
{
    if (m_pid <= 0)
        return;
    // SIGTERM first, with 10 s to exit, then SIGKILL with 5 s more.
    if (m_cupsd.state() != QProcess::NotRunning) {
        ::kill(static_cast<pid_t>(m_pid), SIGTERM);
        if (!m_cupsd.waitForFinished(10000)) {
            ::kill(static_cast<pid_t>(m_pid), SIGKILL);
            m_cupsd.waitForFinished(5000);
        }
    }
    // Reset even if the process did not die within the waits.
    m_pid = 0;
}

// Succeeds only when the program finishes within 30 s, exits normally and returns code 0. Its
// merged output is handed back even on failure, and a success leaves m_error untouched.
bool LocalCups::run(const QString &program, const QStringList &args, QString *output)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    const bool ok = p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    const QString out = QString::fromLocal8Bit(p.readAll());
    if (output)
        *output = out;
    if (!ok)
        m_error = program + u' ' + args.join(u' ') + QStringLiteral(" failed: ") + out.trimmed();
    return ok;
}

// Each queue gets its own copy of the cups-pdf description, edited and then registered with
// lpadmin.
bool LocalCups::addQueue(const QString &name, const QString &imageableArea, bool fixedSizesOnly,
                         const QByteArray &extraPpd)
{
    QFile source(kCupsPdfPpd);
    if (!source.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("cannot read ") + kCupsPdfPpd;
        return false;
    }
    QByteArray ppd = source.readAll();
    if (!imageableArea.isEmpty()) {
        const QByteArray key = "*ImageableArea A4/A4:";
        // The leading newline makes only a key at the start of a line match. With imageableArea
        // "10 20 585 822", the text between that newline and the next is replaced by the line
        // *ImageableArea A4/A4: "10 20 585 822".
        const qsizetype at = ppd.indexOf("\n" + key);
        const qsizetype end = at < 0 ? -1 : ppd.indexOf('\n', at + 1);
        if (end < 0) {
            m_error = QStringLiteral("no printable area of A4 in ") + kCupsPdfPpd;
            return false;
        }
        ppd.replace(at + 1, end - at - 1, key + " \"" + imageableArea.toLatin1() + "\"");
    }
    // Lines from *CustomPageSize up to and including *End are dropped. So are the lines naming
    // variable sizes, maximum media or custom size parameters, and any other line that mentions
    // *CustomPageSize.
    if (fixedSizesOnly) {
        // The custom size is a block of several lines closed by "*End".
        QByteArrayList kept;
        bool inCustomSize = false;
        for (const QByteArray &line : ppd.split('\n')) {
            if (inCustomSize)
                inCustomSize = !line.startsWith("*End");
            else if (line.startsWith("*CustomPageSize"))
                inCustomSize = true;
            else if (!line.startsWith("*VariablePaperSize") && !line.startsWith("*MaxMedia")
                     && !line.startsWith("*ParamCustomPageSize") && !line.contains("*CustomPageSize"))
                kept << line;
        }
        ppd = kept.join('\n');
    }
    // Extra lines are added on their own lines at the end of the description.
    if (!extraPpd.isEmpty())
        ppd += "\n" + extraPpd + "\n";
    const QString ppdPath = path(name + QStringLiteral(".ppd"));
    QFile copy(ppdPath);
    // A short write counts as failure as much as an open that fails.
    if (!copy.open(QIODevice::WriteOnly | QIODevice::Truncate) || copy.write(ppd) != ppd.size()) {
        m_error = QStringLiteral("cannot write ") + ppdPath;
        return false;
    }
    // Closed, so the whole file is on disk before lpadmin reads it.
    copy.close();
    // pdftocairo turns the PDF into PostScript for cups-pdf: the default
    // route through ghostscript renames the glyphs, so that no text could be
    // read back from the result.
    return run(QStringLiteral("lpadmin"),
               {QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"), QStringLiteral("cups-pdf:/"),
                QStringLiteral("-P"), ppdPath, QStringLiteral("-o"), QStringLiteral("pdftops-renderer-default=pdftocairo")});
}

bool LocalCups::setDefault(const QString &name)
{
    // Makes name the destination used when a job names no queue.
    return run(QStringLiteral("lpadmin"), {QStringLiteral("-d"), name});
}

bool LocalCups::setAccepting(const QString &name, bool accepting)
{
    return run(accepting ? QStringLiteral("cupsaccept") : QStringLiteral("cupsreject"), {name});
}

bool LocalCups::removeQueue(const QString &name)
{
    return run(QStringLiteral("lpadmin"), {QStringLiteral("-x"), name});
}

int LocalCups::jobCount(const QString &name)
{
    QString out;
    // -W all lists completed jobs too; each non-empty line is one job, so no output gives 0, while
    // a failing lpstat gives -1.
    if (!run(QStringLiteral("lpstat"), {QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-o"), name}, &out))
        return -1;
    return int(out.split(u'\n', Qt::SkipEmptyParts).size());
}

QStringList LocalCups::outputs() const
{
    QStringList files;
    // Full paths of the *.pdf files directly in out, where cups-pdf.conf sends every file it
    // writes.
    const QDir out(path(QStringLiteral("out")));
    for (const QString &f : out.entryList({QStringLiteral("*.pdf")}, QDir::Files))
        files << out.filePath(f);
    return files;
}

// Polls every 200 ms; when several new files exist, the last one outputs() lists is returned.
QString LocalCups::waitForNewOutput(const QStringList &before, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    QString jobs;
    while (!deadline.hasExpired()) {
        QString found;
        for (const QString &f : outputs())
            if (!before.contains(f))
                found = f;
        // A job still in the queues may be writing the file.
        if (run(QStringLiteral("lpstat"), {QStringLiteral("-o")}, &jobs) && jobs.trimmed().isEmpty()
            && !found.isEmpty())
            return found;
        QThread::msleep(200);
    }
    // The time-out is shown in whole seconds, e.g. 2500 ms as "2 s", together with the jobs lpstat
    // last listed.
    m_error = QStringLiteral("no PDF from cups-pdf within %1 s; jobs not completed: %2")
                  .arg(timeoutMs / 1000)
                  .arg(jobs.trimmed().isEmpty() ? QStringLiteral("none") : jobs.trimmed())
              + logTail();
    return QString();
}

QString LocalCups::lastJobOption(const QString &queue, const QString &option)
{
#ifdef VOPAL_TEST_HAVE_CUPS
    cups_job_t *jobs = nullptr;
    // The last argument of 0 asks for every user's jobs, completed ones included; the highest job
    // id is taken as the last job.
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.toLocal8Bit().constData(), 0, CUPS_WHICHJOBS_ALL);
    int last = 0;
    for (int i = 0; i < count; ++i)
        last = qMax(last, jobs[i].id);
    if (jobs)
        cupsFreeJobs(count, jobs);
    if (last <= 0)
        return QString();
    ipp_t *request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr,
                 QByteArray("ipp://localhost/jobs/" + QByteArray::number(last)).constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "all");
    ipp_t *response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    QString value;
    if (response) {
        if (ipp_attribute_t *a = ippFindAttribute(response, option.toLatin1().constData(), IPP_TAG_ZERO))
            value = QString::fromUtf8(ippGetString(a, 0, nullptr));
        ippDelete(response);
    }
    return value;
#else
    Q_UNUSED(queue);
    Q_UNUSED(option);
    // Without the headers no IPP request can be made, so the caller gets "" and the reason in
    // whyNot().
    m_error = QStringLiteral("the tests were built without the CUPS headers (libcups2-dev)");
    return QString();
#endif
}

QString LocalCups::lastCompletedQueue()
{
    QString out;
    if (!run(QStringLiteral("lpstat"), {QStringLiteral("-W"), QStringLiteral("completed"), QStringLiteral("-o")}, &out))
        return QString();
    // "Queue-17  user  size  date": the job with the highest number is the last.
    QString queue;
    int last = -1;
    // The job name is the first field, and the queue is what precedes its last dash. E.g.
    // "my-pdf-17 root …" gives id 17 and queue "my-pdf". Lines with no dash or no number after it
    // are skipped.
    for (const QString &line : out.split(u'\n', Qt::SkipEmptyParts)) {
        const QString job = line.section(u' ', 0, 0, QString::SectionSkipEmpty);
        const qsizetype dash = job.lastIndexOf(u'-');
        bool ok = false;
        const int id = dash > 0 ? job.mid(dash + 1).toInt(&ok) : -1;
        if (ok && id > last) {
            last = id;
            queue = job.left(dash);
        }
    }
    return queue;
}

QString LocalCups::logTail() const
{
    QFile f(path(QStringLiteral("log/error_log")));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    const QStringList lines = QString::fromLocal8Bit(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    // The last 15 non-empty lines, headed by a newline so they can be appended to a message; ""
    // when the log cannot be read.
    return QStringLiteral("\ncupsd log:\n") + lines.mid(qMax<qsizetype>(0, lines.size() - 15)).join(u'\n');
}

} // namespace vopal::test
