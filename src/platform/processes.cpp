#include "processes.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QList>

#if defined(Q_OS_UNIX)
#include <pwd.h>
#include <unistd.h>
#endif
#if defined(Q_OS_LINUX)
#include "diskio.h"
#include "seams.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#endif

namespace vopal {

#if defined(Q_OS_UNIX)
QString userName(uint user)
{
    struct passwd entry {};
    struct passwd *found = nullptr;
    QByteArray buffer(16384, Qt::Uninitialized);
    if (::getpwuid_r(uid_t(user), &entry, buffer.data(), size_t(buffer.size()), &found) == 0 && found
        && found->pw_name)
        return QString::fromLocal8Bit(found->pw_name);
    return QString::number(user);
}

uint thisUser()
{
    return ::geteuid();
}
#else
QString userName(uint user)
{
    return QString::number(user);
}

uint thisUser()
{
    return uint(-2);
}
#endif

#if defined(Q_OS_LINUX)
namespace {

// The folder where the machine shows its processes.
QByteArray processTable()
{
    return QFile::encodeName(platformSeams().processTable());
}

// A file of the process table, whose size the system does not give: read to
// its end, never more than a few KB.
std::optional<QByteArray> procFile(const QByteArray &path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    constexpr qsizetype kMost = 16384;
    const std::optional<QByteArray> bytes = readAtMost(fd, kMost);
    ::close(fd);
    return bytes;
}

QByteArray procPath(qint64 pid, const char *what)
{
    return processTable() + '/' + QByteArray::number(pid) + '/' + what;
}

QByteArray fileNameOf(const QByteArray &path)
{
    return path.mid(path.lastIndexOf('/') + 1);
}

bool sameName(const QByteArray &a, const QByteArray &b)
{
    return QString::fromUtf8(a).compare(QString::fromUtf8(b), Qt::CaseInsensitive) == 0;
}

// The fields of /proc/<pid>/stat from the third on (the state): the second,
// the name between brackets, may hold blanks and brackets itself.
std::optional<QList<QByteArray>> statFields(qint64 pid)
{
    const std::optional<QByteArray> stat = procFile(procPath(pid, "stat"));
    if (!stat)
        return std::nullopt;
    const qsizetype end = stat->lastIndexOf(')');
    if (end < 0)
        return std::nullopt;
    return stat->mid(end + 1).simplified().split(' ');
}

// When the machine started, in seconds since the epoch by its clock now.
std::optional<qint64> bootSeconds()
{
    const std::optional<QByteArray> stat = procFile(processTable() + "/stat");
    if (!stat)
        return std::nullopt;
    for (const QByteArray &line : stat->split('\n')) {
        if (line.startsWith("btime ")) {
            bool ok = false;
            const qint64 seconds = line.mid(6).trimmed().toLongLong(&ok);
            if (ok)
                return seconds;
        }
    }
    return std::nullopt;
}

// The effective user of a process, from its status.
std::optional<uint> effectiveUser(qint64 pid)
{
    const std::optional<QByteArray> status = procFile(procPath(pid, "status"));
    if (!status)
        return std::nullopt;
    for (const QByteArray &line : status->split('\n')) {
        if (line.startsWith("Uid:")) {
            const QList<QByteArray> ids = line.mid(4).simplified().split(' ');
            bool ok = false;
            const uint user = ids.value(1).toUInt(&ok);
            if (ok)
                return user;
        }
    }
    return std::nullopt;
}

} // namespace

bool wholeMachineShown()
{
    // The number the kernel gives the machine's first process namespace,
    // the same since namespaces have had numbers.
    constexpr ino_t kFirstProcessNamespace = 0xEFFFFFFCU;
    struct stat ns {};
    // The namespace of this process, whatever table shows it: a table of
    // another namespace than the first has no "self" for a process outside
    // it, and one of the first shows a process of another namespace in it.
    return ::stat((processTable() + "/self/ns/pid").constData(), &ns) == 0 && ns.st_ino == kFirstProcessNamespace;
}

std::optional<bool> processEnded(qint64 pid)
{
    const std::optional<QList<QByteArray>> fields = pid > 0 ? statFields(pid) : std::nullopt;
    if (!fields || fields->isEmpty())
        return std::nullopt;
    // Its state: Z a zombie, X dead.
    const QByteArray state = fields->first();
    return state == "Z" || state == "X";
}

void showProgramName(const QString &program)
{
    // The kernel keeps 15 bytes of it.
    const QByteArray name = QFile::encodeName(program).left(15);
    ::prctl(PR_SET_NAME, name.constData(), 0, 0, 0);
}

std::optional<QString> processName(qint64 pid)
{
    std::optional<QByteArray> comm = pid > 0 ? procFile(procPath(pid, "comm")) : std::nullopt;
    if (!comm || comm->isEmpty())
        return std::nullopt;
    if (comm->endsWith('\n'))
        comm->chop(1);
    return QString::fromUtf8(*comm);
}

std::optional<bool> processRunsProgram(qint64 pid, const QString &program)
{
    const QByteArray name = fileNameOf(QFile::encodeName(program));
    if (name.isEmpty() || pid <= 0)
        return std::nullopt;
    // Its executable, where this user may see it (a program replaced while
    // it runs is shown "(deleted)").
    QByteArray exe(4096, Qt::Uninitialized);
    const ssize_t n = ::readlink(procPath(pid, "exe").constData(), exe.data(), size_t(exe.size()));
    if (n > 0) {
        exe.truncate(n);
        if (exe.endsWith(" (deleted)"))
            exe.chop(10);
        return sameName(fileNameOf(exe), name);
    }
    // Its name, which any user may read: the kernel keeps its first 15 bytes.
    if (const std::optional<QString> shown = processName(pid)) {
        constexpr qsizetype kCommBytes = 15;
        return sameName(shown->toUtf8(), name.left(kCommBytes));
    }
    // The program it was started as.
    if (const std::optional<QByteArray> cmdline = procFile(procPath(pid, "cmdline")); cmdline && !cmdline->isEmpty())
        return sameName(fileNameOf(QByteArray(cmdline->constData())), name);
    return std::nullopt;
}

std::optional<quint64> processStartTicks(qint64 pid)
{
    const std::optional<QList<QByteArray>> fields = statFields(pid);
    // The start is the 22nd field; the list begins at the 3rd.
    constexpr int kStartField = 22 - 3;
    if (!fields || fields->size() <= kStartField)
        return std::nullopt;
    bool ok = false;
    const quint64 ticks = fields->at(kStartField).toULongLong(&ok);
    return ok ? std::optional<quint64>(ticks) : std::nullopt;
}

std::optional<qint64> processStartSeconds(qint64 pid)
{
    const std::optional<quint64> ticks = processStartTicks(pid);
    const std::optional<qint64> boot = bootSeconds();
    const long perSecond = ::sysconf(_SC_CLK_TCK);
    if (!ticks || !boot || perSecond <= 0)
        return std::nullopt;
    return *boot + qint64(*ticks / quint64(perSecond));
}

std::optional<bool> processRunsProgramFor(qint64 pid, uint user, const QString &program)
{
    const std::optional<uint> runBy = effectiveUser(pid);
    if (!runBy)
        return std::nullopt;
    if (*runBy != user)
        return false;
    return processRunsProgram(pid, program);
}

std::optional<bool> userRunsProgram(uint user, const QString &program)
{
    if (!wholeMachineShown())
        return std::nullopt;
    // Where other users' processes are hidden (/proc mounted with hidepid),
    // the first process of all is not seen either.
    if (::access(procPath(1, "stat").constData(), R_OK) != 0)
        return std::nullopt;
    DIR *proc = ::opendir(processTable().constData());
    if (!proc)
        return std::nullopt;
    const qint64 self = QCoreApplication::applicationPid();
    bool found = false;
    bool untold = false;
    while (const dirent *e = ::readdir(proc)) {
        bool ok = false;
        const qint64 pid = QByteArray(e->d_name).toLongLong(&ok);
        if (!ok || pid <= 0 || pid == self)
            continue;
        const std::optional<bool> runs = processRunsProgramFor(pid, user, program);
        // Not told: ended meanwhile, or hidden.
        if (!runs && ::access(procPath(pid, "").constData(), F_OK) == 0)
            untold = true;
        if (runs.value_or(false)) {
            found = true;
            break;
        }
    }
    ::closedir(proc);
    if (!found && untold)
        return std::nullopt;
    return found;
}

#else
// Elsewhere the machine is not asked: what it would tell is not known. It
// has no process namespaces: what it tells, it tells of the whole machine.
bool wholeMachineShown()
{
    return true;
}

std::optional<bool> processEnded(qint64)
{
    return std::nullopt;
}

void showProgramName(const QString &)
{
}

std::optional<bool> processRunsProgram(qint64, const QString &)
{
    return std::nullopt;
}

std::optional<QString> processName(qint64)
{
    return std::nullopt;
}

std::optional<quint64> processStartTicks(qint64)
{
    return std::nullopt;
}

std::optional<qint64> processStartSeconds(qint64)
{
    return std::nullopt;
}

std::optional<bool> processRunsProgramFor(qint64, uint, const QString &)
{
    return std::nullopt;
}

std::optional<bool> userRunsProgram(uint, const QString &)
{
    return std::nullopt;
}
#endif

} // namespace vopal
