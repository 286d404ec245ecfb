#include "filelock.h"
#include "seams.h"

#include <QFile>
#include <QFileDevice>
#include <QFileInfo>

#include <cerrno>

#if defined(Q_OS_UNIX)
#include <sys/file.h>
#include <sys/stat.h>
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
