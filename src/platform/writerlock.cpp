#include "writerlock.h"

#include <QFile>
#include <QFileDevice>
#include <QFileInfo>

#include <cerrno>

#if defined(Q_OS_UNIX)
#include <sys/file.h>
#include <sys/stat.h>
#endif

namespace vopal {

bool tryLockOpenFile(QFileDevice &file)
{
#if defined(Q_OS_UNIX)
    // flock, not fcntl: its lock belongs to the open file, so that two opens
    // of one file in one process exclude each other too.
    const int fd = file.handle();
    if (fd < 0)
        return false;
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    return rc == 0;
#else
    return file.isOpen();
#endif
}

bool isStillAt(QFileDevice &file, const QString &path)
{
#if defined(Q_OS_UNIX)
    struct stat open {};
    struct stat named {};
    if (::fstat(file.handle(), &open) != 0 || open.st_nlink == 0)
        return false;
    if (::lstat(QFile::encodeName(path).constData(), &named) != 0)
        return false;
    return open.st_dev == named.st_dev && open.st_ino == named.st_ino;
#else
    return file.isOpen() && QFileInfo::exists(path);
#endif
}

} // namespace vopal
