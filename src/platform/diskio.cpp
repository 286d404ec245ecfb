/*
 * Platform calls that the writers make on the disk: turning a path into a std::filesystem path,
 * flushing a written file, flushing a folder's contents or entries, and reading a descriptor with
 * a size bound. Unsupported platforms report success without flushing.
 */
#include "diskio.h"

#include <QFile>

#include <cerrno>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <unistd.h>
#elif defined(Q_OS_WIN)
#include <io.h>
#endif

namespace vopal {

std::filesystem::path fsPath(const QString &p)
{
#if defined(Q_OS_WIN)
    // The wide string keeps every character on Windows; elsewhere the name is encoded the way Qt
    // encodes file names, so it matches the system's bytes.
    return std::filesystem::path(p.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(p).toStdString());
#endif
}

bool syncToDisk(QFile &f)
{
#if defined(Q_OS_UNIX)
    return ::fsync(f.handle()) == 0;
#elif defined(Q_OS_WIN)
    return ::_commit(f.handle()) == 0;
#else
    Q_UNUSED(f);
    return true;
#endif
}

bool flushFolderToDisk(const QString &folder)
{
#if defined(Q_OS_UNIX)
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
#if defined(Q_OS_LINUX)
    // One flush of the file system holding the folder, in place of one per file.
    bool ok = ::syncfs(fd) == 0;
#else
    ::sync();
    bool ok = true;
#endif
    // The folder is flushed even when syncfs failed, and ok stays true only when both succeeded.
    ok = ::fsync(fd) == 0 && ok;
    ::close(fd);
    return ok;
#else
    // Each file was flushed as it was written (writeStagedFile).
    Q_UNUSED(folder);
    return true;
#endif
}

void flushFolderEntries(const QString &folder)
{
#if defined(Q_OS_UNIX)
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A failure to open or flush the folder is ignored; nothing is reported.
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(folder);
#endif
}

#if defined(Q_OS_UNIX)
std::optional<QByteArray> readAtMost(int fd, qsizetype most)
{
    QByteArray bytes(most, Qt::Uninitialized);
    qsizetype got = 0;
    while (got < most) {
        const ssize_t n = ::read(fd, bytes.data() + got, size_t(most - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        // End of file before `most` ends the loop; for example most = 65536 on a 100-byte file
        // gives one read of 100, then 0, and the truncate drops the unused tail.
        if (n == 0)
            break;
        got += n;
    }
    bytes.truncate(got);
    return bytes;
}
#endif

} // namespace vopal
