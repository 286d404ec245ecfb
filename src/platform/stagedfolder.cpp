#include "stagedfolder.h"
#include "text.h"
#include "atomicfile.h"
#include "diskio.h"
#include "filelock.h"
#include "reasons.h"
#include "seams.h"
#include "tempnames.h"
#include "writerlock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <system_error>

namespace vopal {

StagedFolder::StagedFolder(const QString &target) : m_target(QDir::cleanPath(target))
{
    const QFileInfo info(m_target);
    const QDir parent = info.dir();
    // The hidden name is longer than the folder's own (the dot and what
    // temporaryNameFor adds): for a name near the longest the disk takes, it
    // is made from a shorter part of it, so that every folder that can have
    // its name can be made this way.
    constexpr qsizetype added = 1 + kTemporarySuffixBytes;
    QString base = info.fileName();
    if (nameBytes(base) <= kMaxNameBytes) {
        while (base.size() > 1 && nameBytes(base) + added > kMaxNameBytes)
            base.chop(base.back().isLowSurrogate() && base.size() > 2 ? 2 : 1);
    }
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString path = parent.filePath(temporaryNameFor(base));
        std::error_code ec;
        if (!std::filesystem::create_directory(fsPath(path), ec)) {
            if (ec) {
                // Not a name taken: the system refuses (no such folder, a name too long, no room).
                m_error = systemErrorText(ec.value());
                return;
            }
            continue;   // a name taken: another is drawn
        }
        // The lock file first, before anything else goes in.
        auto lock = std::make_unique<QFile>();
        switch (makeFolderLock(path, *lock)) {
        case FolderLockMade::Held:
            m_path = path;
            m_lock = std::move(lock);
            return;
        case FolderLockMade::Lost:
            // A cleaning came between the folder and its lock file: the
            // folder, which holds nothing of this run's, goes, and another
            // name is drawn.
            lock.reset();
            QDir(path).removeRecursively();
            continue;
        case FolderLockMade::Failed:
            m_error = fileErrorText(*lock);
            lock.reset();
            QDir(path).removeRecursively();
            return;
        }
    }
    m_error = systemErrorText(EEXIST);
}

StagedFolder::~StagedFolder()
{
    // Removed under its lock, then released.
    if (!m_published && !m_path.isEmpty()) {
#if !defined(Q_OS_UNIX)
        // There an open file cannot be removed.
        m_lock->close();
#endif
        QDir(m_path).removeRecursively();
    }
}

bool StagedFolder::removedWhileFilled() const
{
    return !m_path.isEmpty() && !m_published && !isStillAt(*m_lock, m_lock->fileName());
}

WriteResult StagedFolder::publish(const QStringList &written)
{
    WriteResult r;
    if (m_path.isEmpty()) {
        r.error = QStringLiteral("le dossier %1 n'a pas pu être créé").arg(pathInMessage(m_target));
        return r;
    }
    // Removed, or its lock file taken away, by something else: no longer
    // the folder this run filled.
    if (removedWhileFilled())
        return removedWhileWrittenResult(true);
    if (!flushFolderToDisk(m_path)) {
        if (!QFileInfo(m_path).isDir())
            return removedWhileWrittenResult(true);
        r.error = QStringLiteral("le dossier %1 n'a pas pu être écrit sur le disque").arg(pathInMessage(m_target));
        return r;
    }
    // Something else removed part of it meanwhile (another program, or a
    // hand): the folder would pass for whole and is never given its name.
    QStringList gone;
    const QDir staged(m_path);
    for (const QString &name : written) {
        const QFileInfo entry(staged.filePath(name));
        if (!entry.exists() && !entry.isSymLink())
            gone << name;
    }
    if (!gone.isEmpty()) {
        constexpr int kNamed = 5;
        QString names = gone.mid(0, kNamed).join(QStringLiteral(", "));
        if (gone.size() > kNamed)
            names += QStringLiteral(", ... (%1 en tout)").arg(gone.size());
        r.error = QStringLiteral("des fichiers écrits dans le dossier %1 ont disparu avant qu'il soit terminé (%2) ; "
                                 "il n'a pas été créé")
                      .arg(pathInMessage(m_target), names);
        r.removedWhileWritten = true;
        return r;
    }
    if (platformSeams().writeFails(m_target)) {
        r.error = diskFullText();
        return r;
    }
#if defined(Q_OS_UNIX)
    // The lock is held through the rename, and its file is taken out of the
    // folder once it has its name: the hidden folder is never seen without
    // its lock by a cleaning, and the published one, which no cleaning of
    // this folder looks into, holds it only that long.
    const QString lockName = stagedFolderLockName();
#else
    // There a folder that holds an open file cannot be renamed.
    m_lock->close();
    QFile::remove(m_lock->fileName());
#endif
    // A folder of that name made meanwhile is never replaced.
    if (QFileInfo::exists(m_target) || !QDir().rename(m_path, m_target)) {
        if (!QFileInfo(m_path).isDir())
            return removedWhileWrittenResult(true);
        r.error = QStringLiteral("le dossier %1 n'a pas pu être créé").arg(pathInMessage(m_target));
        return r;
    }
    m_published = true;
#if defined(Q_OS_UNIX)
    QFile::remove(QDir(m_target).filePath(lockName));
#endif
    m_lock.reset();
    flushFolderEntries(QFileInfo(m_target).absolutePath());
    r.ok = true;
    return r;
}

WriteResult writeStagedFile(const QString &path, const QByteArray &bytes)
{
    // The folder itself gone: removed while it was filled.
    const QString folder = QFileInfo(path).absolutePath();
    if (!QFileInfo(folder).isDir())
        return removedWhileWrittenResult(true);
#if defined(Q_OS_UNIX)
    WriteResult r = writeThroughTemporary(path, path, bytes, false);
#else
    // No flush of a whole folder at once here: each file is flushed as it is
    // written, as any other file of the program.
    WriteResult r = writeThroughTemporary(path, path, bytes, true);
#endif
    if (!r.ok && !QFileInfo(folder).isDir())
        return removedWhileWrittenResult(true);
    return r;
}

} // namespace vopal
