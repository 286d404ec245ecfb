#include "filelock.h"
#include "diskio.h"
#include "processes.h"
#include "seams.h"

#include <QFile>
#include <QFileDevice>
#include <QFileInfo>

#include <cerrno>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#endif

namespace vopal {

#if defined(Q_OS_UNIX)
LockTry tryLockDescriptor(int fd, LockMode mode, const QString &path)
{
    int error = platformSeams().lockRefusal(path);
    if (error == 0) {
        const int operation = (mode == LockMode::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB;
        int rc;
        do {
            rc = ::flock(fd, operation);
        } while (rc != 0 && errno == EINTR);
        if (rc == 0)
            return LockTry::Taken;
        error = errno;
    }
    if (error == EWOULDBLOCK || error == EAGAIN)
        return LockTry::HeldByAnother;
    // ENOLCK, EOPNOTSUPP, EINVAL, EBADF (a descriptor that the record locks
    // standing in for flock do not take)...: no such lock here.
    return LockTry::NotOffered;
}

bool isStillAt(int fd, const QString &path)
{
    struct stat open {};
    struct stat named {};
    if (fd < 0 || ::fstat(fd, &open) != 0 || open.st_nlink == 0)
        return false;
    if (::lstat(QFile::encodeName(path).constData(), &named) != 0)
        return false;
    return open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

namespace {

// A file as the list of locks names it: "major:minor:inode", the device's
// numbers in hexadecimal.
QByteArray listedFile(quint64 device, quint64 inode)
{
    return QByteArray::number(quint64(major(dev_t(device))), 16).rightJustified(2, '0') + ':'
        + QByteArray::number(quint64(minor(dev_t(device))), 16).rightJustified(2, '0') + ':'
        + QByteArray::number(inode);
}

// The list, read whole: one lock a line, "1: FLOCK  ADVISORY  WRITE 1234
// fe:00:5678 0 EOF", a process waiting for it after "->".
std::optional<QByteArray> locksList()
{
    const int fd = ::open(QFile::encodeName(platformSeams().processTable() + QStringLiteral("/locks")).constData(),
                          O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    // A machine serving many files may list thousands; more than this is no list.
    constexpr qsizetype kMostBytes = 16 << 20;
    QByteArray bytes;
    for (;;) {
        const std::optional<QByteArray> part = readAtMost(fd, 65536);
        if (!part || bytes.size() + part->size() > kMostBytes) {
            ::close(fd);
            return std::nullopt;
        }
        if (part->isEmpty())
            break;
        bytes += *part;
    }
    ::close(fd);
    return bytes;
}

// Who holds a lock on the file so named, by the list: the lock that runs and
// starts hold (flock, record locks); not a lease, nor a process that waits.
QList<qint64> holdersIn(const QByteArray &list, const QByteArray &file)
{
    QList<qint64> holders;
    for (const QByteArray &line : list.split('\n')) {
        QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.value(1) == "->")
            continue;
        const QByteArray kind = fields.value(1);
        if ((kind != "FLOCK" && kind != "POSIX" && kind != "OFDLCK") || fields.value(5) != file)
            continue;
        bool ok = false;
        const qint64 pid = fields.value(4).toLongLong(&ok);
        holders.append(ok && pid > 0 ? pid : 0);
    }
    return holders;
}

} // namespace

std::optional<QList<qint64>> lockHolders(const QString &folder, quint64 device, quint64 inode)
{
    // On a share the locks of other machines are not in it; in a process
    // namespace of this start's own, those of the rest of the machine.
    if (platformSeams().onNetworkShare(folder) || !wholeMachineShown())
        return std::nullopt;
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    // The folder's own lock, held while the list is read, shows whether the
    // list holds the locks of this file system as its files are numbered.
    std::optional<QList<qint64>> holders;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && tryLockDescriptor(fd, LockMode::Shared, folder) == LockTry::Taken) {
        if (const std::optional<QByteArray> list = locksList();
            list && holdersIn(*list, listedFile(st.st_dev, st.st_ino)).contains(qint64(::getpid())))
            holders = holdersIn(*list, listedFile(device, inode));
    }
    ::close(fd);
    return holders;
}
#endif

LockTry tryLockOpenFile(QFileDevice &file)
{
#if defined(Q_OS_UNIX)
    const int fd = file.handle();
    if (fd < 0)
        return LockTry::HeldByAnother;   // not open: nothing is held
    return tryLockDescriptor(fd, LockMode::Exclusive, file.fileName());
#else
    return file.isOpen() ? LockTry::Taken : LockTry::HeldByAnother;
#endif
}

bool isStillAt(QFileDevice &file, const QString &path)
{
#if defined(Q_OS_UNIX)
    return isStillAt(file.handle(), path);
#else
    return file.isOpen() && QFileInfo::exists(path);
#endif
}

} // namespace vopal
