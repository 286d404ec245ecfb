#include "writerlock.h"
#include "reasons.h"
#include "diskio.h"
#include "tempnames.h"
#include "writeresult.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileDevice>
#include <QFileInfo>

#include <cerrno>
#include <system_error>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace vopal {

namespace {

// Whether the file system holding the folder offers the writers' lock,
// asked of the folder itself, so that nothing is made in it to learn it.
bool locksOfferedIn(const QString &folder)
{
#if defined(Q_OS_UNIX)
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Shared, so that two cleanings asking at once do not answer each other.
    const bool offered = tryLockDescriptor(fd, LockMode::Shared, folder) != LockTry::NotOffered;
    ::close(fd);
    return offered;
#else
    Q_UNUSED(folder);
    return true;
#endif
}

bool longAgo(const QDateTime &lastWritten)
{
    const qint64 age = std::chrono::seconds(kUnlockedLeftoverAge).count();
    return lastWritten.isValid() && lastWritten.secsTo(QDateTime::currentDateTimeUtc()) > age;
}

// The last change of the folder or of anything in it, links not followed.
QDateTime lastWrittenIn(const QString &folder)
{
    QDateTime last = QFileInfo(folder).lastModified().toUTC();
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo e = it.nextFileInfo();
        if (e.isSymLink())
            continue;
        const QDateTime t = e.lastModified().toUTC();
        if (t.isValid() && (!last.isValid() || t > last))
            last = t;
    }
    return last;
}

} // namespace

HeldTemporary::~HeldTemporary()
{
    // Removed while still locked, so that nothing else takes that name
    // meanwhile (where it was closed before its rename, as it stands).
    if (!m_path.isEmpty() && !m_renamed && (!m_file.isOpen() || isStillAt(m_file, m_path)))
        QFile::remove(m_path);
    m_file.close();
}

bool HeldTemporary::create(const QString &target, WriteResult &r)
{
    const QFileInfo info(target);
    const QDir dir = info.dir();
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString path = dir.filePath(temporaryNameFor(info.fileName()));
        m_file.setFileName(path);
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            const QFileInfo taken(path);
            if (taken.exists() || taken.isSymLink())
                continue;   // a name taken: another is drawn
            r.error = fileErrorText(m_file);   // the folder refuses
            return false;
        }
        // Where no lock is offered, the file is written without one.
        if (tryLockOpenFile(m_file) != LockTry::HeldByAnother && isStillAt(m_file, path)) {
            m_path = path;
            return true;
        }
        // A cleaning that came between the making and the lock holds it, or
        // removed it and something else has the name now: another is drawn,
        // and what is still this writer's goes.
        if (isStillAt(m_file, path))
            QFile::remove(path);
        m_file.close();
    }
    r.error = systemErrorText(EEXIST);
    return false;
}

bool HeldTemporary::commit(const QString &target, WriteResult &r)
{
    if (!isStillAt(m_file, m_path)) {
        r = removedWhileWrittenResult(false);
        return false;
    }
#if !defined(Q_OS_UNIX)
    // There an open file cannot be renamed: it is closed first.
    m_file.close();
#endif
    std::error_code ec;
    std::filesystem::rename(fsPath(m_path), fsPath(target), ec);
    if (ec) {
        if (ec == std::errc::no_such_file_or_directory && !QFileInfo::exists(m_path)) {
            r = removedWhileWrittenResult(false);
            return false;
        }
        r.error = systemErrorText(ec.value());
        return false;
    }
    m_renamed = true;
    return true;
}

FolderLockMade makeFolderLock(const QString &folder, QFile &lock)
{
    lock.setFileName(QDir(folder).filePath(stagedFolderLockName()));
    if (!lock.open(QIODevice::ReadWrite | QIODevice::NewOnly)) {
        // A cleaning made it first, or removed the folder.
        const QFileInfo info(lock.fileName());
        if (info.exists() || info.isSymLink() || !QFileInfo(folder).isDir())
            return FolderLockMade::Lost;
        return FolderLockMade::Failed;
    }
    if (tryLockOpenFile(lock) != LockTry::HeldByAnother && isStillAt(lock, lock.fileName()))
        return FolderLockMade::Held;
    lock.close();
    return FolderLockMade::Lost;
}

bool claimLeftoverFile(const QString &path, QFile &lock)
{
    lock.setFileName(path);
    // Open for writing where it may be, so that the exclusive lock is given
    // where record locks stand in for flock (they refuse it to a file open
    // for reading only); a temporary of a read-only target is read-only
    // itself, and is then asked as it can be.
    if (!lock.open(QIODevice::ReadWrite | QIODevice::ExistingOnly) && !lock.open(QIODevice::ReadOnly))
        return false;
    const LockTry state = tryLockOpenFile(lock);
    if (state == LockTry::HeldByAnother || !isStillAt(lock, path))
        return false;
    if (state == LockTry::NotOffered && !longAgo(lock.fileTime(QFileDevice::FileModificationTime).toUTC()))
        return false;
#if !defined(Q_OS_UNIX)
    // There the lock of a live writer is its open file, which cannot be removed.
    lock.close();
#endif
    return true;
}

bool claimLeftoverFolder(const QString &folder, QFile &lock)
{
    const QString path = QDir(folder).filePath(stagedFolderLockName());
    if (QFileInfo(path).isSymLink())
        return false;
    // Read before this claim makes anything in it.
    const QDateTime lastWritten = lastWrittenIn(folder);
    lock.setFileName(path);
    LockTry state = LockTry::NotOffered;
    if (lock.open(QIODevice::ReadWrite | QIODevice::ExistingOnly)) {
        state = tryLockOpenFile(lock);
    } else if (QFileInfo::exists(path)) {
        return false;
    } else if (locksOfferedIn(folder)) {
        // No lock file: a folder of an earlier version, or one whose maker
        // has not made its lock file yet (that maker then finds it made and
        // gives the folder up). Made here, so that its lock can be taken.
        if (!lock.open(QIODevice::ReadWrite | QIODevice::NewOnly))
            return false;
        state = tryLockOpenFile(lock);
    }
    if (state == LockTry::HeldByAnother || (lock.isOpen() && !isStillAt(lock, path)))
        return false;
    if (state == LockTry::NotOffered && !longAgo(lastWritten))
        return false;
#if !defined(Q_OS_UNIX)
    // There the lock of a live writer is its open file, which cannot be removed.
    if (lock.isOpen()) {
        lock.close();
        if (!QFile::remove(path))
            return false;
    }
#endif
    return true;
}

} // namespace vopal
