#include "atomicfile.h"
#include "reasons.h"
#include "seams.h"
#include "writerlock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <unistd.h>
#elif defined(Q_OS_WIN)
#include <io.h>
#endif

namespace vopal {

namespace {

std::filesystem::path fsPath(const QString &p)
{
#if defined(Q_OS_WIN)
    return std::filesystem::path(p.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(p).toStdString());
#endif
}

const QLatin1String kTemporaryMark(".vopal-tmp-");
constexpr int kTemporaryDigits = 8;
// What temporaryNameFor adds to a name: the mark and the hex digits.
constexpr int kTemporarySuffixBytes = int(sizeof(".vopal-tmp-")) - 1 + kTemporaryDigits;

// Flushes a written file to the disk before it takes its name.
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

// A file of a temporary name beside its target, made new (never an existing
// one taken over) and locked for as long as it is written: no cleaning, of
// this run or another, takes it meanwhile. It goes when this object does,
// unless it took the target's name.
class HeldTemporary {
public:
    ~HeldTemporary()
    {
        // Removed while still locked, so that nothing else takes that name
        // meanwhile (where it was closed before its rename, as it stands).
        if (!m_path.isEmpty() && !m_renamed && (!m_file.isOpen() || isStillAt(m_file, m_path)))
            QFile::remove(m_path);
        m_file.close();
    }

    // False, with the reason, when none can be made.
    bool create(const QString &target, WriteResult &r)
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
            // A cleaning that came between the making and the lock has it
            // (and removes it): it is left to that cleaning, and another
            // name is drawn.
            if (tryLockOpenFile(m_file) && isStillAt(m_file, path)) {
                m_path = path;
                return true;
            }
            m_file.close();
        }
        r.error = systemErrorText(EEXIST);
        return false;
    }

    QFile &file() { return m_file; }

    // Gives the file the target's name, its lock held up to then.
    bool commit(const QString &target, WriteResult &r)
    {
        if (!isStillAt(m_file, m_path))
            return removed(r);
#if !defined(Q_OS_UNIX)
        // There an open file cannot be renamed: it is closed first.
        m_file.close();
#endif
        std::error_code ec;
        std::filesystem::rename(fsPath(m_path), fsPath(target), ec);
        if (ec) {
            if (ec == std::errc::no_such_file_or_directory && !QFileInfo::exists(m_path))
                return removed(r);
            r.error = systemErrorText(ec.value());
            return false;
        }
        m_renamed = true;
        return true;
    }

private:
    bool removed(WriteResult &r)
    {
        r.removed = true;
        r.error = removedWhileWrittenText(false);
        return false;
    }

    QFile m_file;
    QString m_path;
    bool m_renamed = false;
};

// Writes the bytes under a temporary name beside `target` and gives them its
// name; `flush` puts them on the disk first.
WriteResult writeThroughTemporary(const QString &target, const QString &asked, const QByteArray &bytes, bool flush,
                                  const QFileInfo &existing = QFileInfo())
{
    WriteResult r;
    // Written under a name only this program makes, so that what a killed
    // run leaves is told from the user's own files (removeLeftovers).
    HeldTemporary temporary;
    if (!temporary.create(target, r))
        return r;
    QFile &f = temporary.file();
    if (f.write(bytes) != bytes.size() || !f.flush()) {
        r.error = fileErrorText(f);
        return r;
    }
    if (flush && !syncToDisk(f)) {
        r.error = systemErrorText(errno);
        return r;
    }
    if (existing.exists())
        f.setPermissions(existing.permissions());
    if (platformSeams().writeFails(asked)) {
        r.error = diskFullText();
        return r;
    }
    r.ok = temporary.commit(target, r);
    return r;
}

} // namespace

WriteResult writeFileAtomic(const QString &path, const QByteArray &bytes)
{
    WriteResult r;
    if (path.isEmpty()) {
        r.error = QStringLiteral("nom de fichier vide");
        return r;
    }
    const QFileInfo dir(QFileInfo(path).absolutePath());
    if (!dir.exists() || !dir.isDir()) {
        r.error = QStringLiteral("le dossier %1 n'existe pas").arg(dir.filePath());
        return r;
    }
    QFileInfo existing(path);
    if (existing.exists() && !existing.isWritable()) {
        r.error = fileNotWritableText(path);
        return r;
    }
    if (existing.isDir()) {
        r.error = nameIsFolderText();
        return r;
    }
    // A link stays a link: the file it names is the one replaced.
    QString target = path;
    if (existing.isSymLink()) {
        int depth = 128;
        while (--depth && existing.isSymLink())
            existing.setFile(existing.symLinkTarget());
        if (depth > 0)
            target = existing.filePath();
    }
    return writeThroughTemporary(target, path, bytes, true, existing);
}

namespace {

// Flushes what was written into the folder, and the folder's entries, to the
// disk at once.
bool flushFolderToDisk(const QString &folder)
{
#if defined(Q_OS_UNIX)
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;
#if defined(Q_OS_LINUX)
    // One flush of the file system holding the folder, in place of one per file.
    bool ok = ::syncfs(fd) == 0;
#else
    ::sync();
    bool ok = true;
#endif
    ok = ::fsync(fd) == 0 && ok;
    ::close(fd);
    return ok;
#else
    // Each file was flushed as it was written (writeStagedFile).
    Q_UNUSED(folder);
    return true;
#endif
}

// Makes the entries of the folder (a rename in it) last on the disk.
void flushFolderEntries(const QString &folder)
{
#if defined(Q_OS_UNIX)
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(folder);
#endif
}

} // namespace

QString temporaryNameFor(const QString &name)
{
    // Drawn at random, so that two runs writing beside one target, or one
    // run writing there many times, rarely meet; the writers make their
    // temporaries only new and draw another name when one is taken.
    const quint32 tag = QRandomGenerator::global()->generate();
    return name + kTemporaryMark + QStringLiteral("%1").arg(tag, kTemporaryDigits, 16, QLatin1Char('0'));
}

bool isTemporaryName(const QString &name)
{
    static const QRegularExpression made(QStringLiteral("^.+\\.vopal-tmp-[0-9a-f]{8}$"));
    return made.match(name).hasMatch();
}

QString stagedFolderLockName()
{
    return QStringLiteral(".verrou") + kTemporaryMark + QString(kTemporaryDigits, u'0');
}

qsizetype nameBytes(const QString &name)
{
    return QFile::encodeName(name).size();
}

bool fitsWhileWritten(const QString &fileName)
{
    return nameBytes(fileName) + kTemporarySuffixBytes <= kMaxNameBytes;
}

int maxStagedFolderNameBytes()
{
    // StagedFolder shortens its hidden name where the folder's own is long.
    return kMaxNameBytes;
}

QString removedWhileWrittenText(bool folder)
{
    return (folder ? QStringLiteral("le dossier") : QStringLiteral("le fichier"))
        + QStringLiteral(" en cours d'écriture a été supprimé (par un autre programme ou à la main)");
}

namespace {

// Takes the lock of a hidden folder of the program's: the lock file inside
// is opened, or made where there is none (a folder of an earlier version,
// or one whose maker has not made its lock file yet: that maker then finds
// it made and draws another name). Taken when no live writer holds it.
bool claimStagedFolder(const QString &folder, QFile &lock)
{
    const QString path = QDir(folder).filePath(stagedFolderLockName());
    if (QFileInfo(path).isSymLink())
        return false;
    lock.setFileName(path);
    if (!lock.open(QIODevice::ReadWrite) || !tryLockOpenFile(lock) || !isStillAt(lock, path))
        return false;
#if !defined(Q_OS_UNIX)
    // There the lock of a live writer is its open file, which cannot be removed.
    lock.close();
    if (!QFile::remove(path))
        return false;
#endif
    return true;
}

// Takes the lock of a temporary file: taken when no live writer holds it.
bool claimTemporaryFile(const QString &path, QFile &file)
{
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly) || !tryLockOpenFile(file) || !isStillAt(file, path))
        return false;
#if !defined(Q_OS_UNIX)
    // There the lock of a live writer is its open file, which cannot be removed.
    file.close();
#endif
    return true;
}

} // namespace

int removeLeftovers(const QString &folder)
{
    if (folder.isEmpty())
        return 0;
    const QDir dir(folder);
    int removed = 0;
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &e : entries) {
        const QString name = e.fileName();
        if (!isTemporaryName(name) || e.isSymLink())
            continue;
#if defined(Q_OS_UNIX)
        // Another user's entries are left to that user's runs.
        if (e.ownerId() != ::getuid())
            continue;
#endif
        // Removed under the writer's own lock, taken here, so that no writer
        // can be alive meanwhile; what a live writer holds stays.
        QFile lock;
        if (e.isDir()) {
            // The program's new folders are hidden while they are filled.
            if (name.startsWith(u'.') && claimStagedFolder(e.filePath(), lock)
                && QDir(e.filePath()).removeRecursively())
                ++removed;
        } else if (e.isFile() && claimTemporaryFile(e.filePath(), lock) && QFile::remove(e.filePath())) {
            ++removed;
        }
    }
    return removed;
}

StagedFolder::StagedFolder(const QString &target) : m_target(QDir::cleanPath(target))
{
    const QFileInfo info(m_target);
    const QDir parent = info.dir();
    // The hidden name is longer than the folder's own (a dot, then what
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
        const QString path = parent.filePath(u'.' + temporaryNameFor(base));
        std::error_code ec;
        if (!std::filesystem::create_directory(fsPath(path), ec)) {
            if (ec) {
                // Not a name taken: the system refuses (no such folder, a name too long, no room).
                m_error = systemErrorText(ec.value());
                return;
            }
            continue;   // a name taken: another is drawn
        }
        // The lock file first, before anything else goes in. A cleaning that
        // came between the folder and its lock file has made that file
        // itself, or holds its lock, and removes the folder: another name is
        // drawn.
        auto lock = std::make_unique<QFile>(QDir(path).filePath(stagedFolderLockName()));
        if (!lock->open(QIODevice::ReadWrite | QIODevice::NewOnly)) {
            const QFileInfo lockInfo(lock->fileName());
            if (lockInfo.exists() || lockInfo.isSymLink() || !QFileInfo(path).isDir())
                continue;
            m_error = fileErrorText(*lock);
            QDir(path).removeRecursively();
            return;
        }
        if (tryLockOpenFile(*lock) && isStillAt(*lock, lock->fileName())) {
            m_path = path;
            m_lock = std::move(lock);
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

bool StagedFolder::removed() const
{
    return !m_path.isEmpty() && !m_published && !isStillAt(*m_lock, m_lock->fileName());
}

WriteResult StagedFolder::removedMeanwhile() const
{
    WriteResult r;
    r.removed = true;
    r.error = removedWhileWrittenText(true);
    return r;
}

WriteResult StagedFolder::publish(const QStringList &written)
{
    WriteResult r;
    if (m_path.isEmpty()) {
        r.error = QStringLiteral("le dossier %1 n'a pas pu être créé").arg(m_target);
        return r;
    }
    // Removed, or its lock file taken away, by something else: no longer
    // the folder this run filled.
    if (removed())
        return removedMeanwhile();
    if (!flushFolderToDisk(m_path)) {
        if (!QFileInfo(m_path).isDir())
            return removedMeanwhile();
        r.error = QStringLiteral("le dossier %1 n'a pas pu être écrit sur le disque").arg(m_target);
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
                      .arg(m_target, names);
        r.removed = true;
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
            return removedMeanwhile();
        r.error = QStringLiteral("le dossier %1 n'a pas pu être créé").arg(m_target);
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
    if (!QFileInfo(folder).isDir()) {
        WriteResult r;
        r.removed = true;
        r.error = removedWhileWrittenText(true);
        return r;
    }
#if defined(Q_OS_UNIX)
    WriteResult r = writeThroughTemporary(path, path, bytes, false);
#else
    // No flush of a whole folder at once here: each file is flushed as it is
    // written, as any other file of the program.
    WriteResult r = writeThroughTemporary(path, path, bytes, true);
#endif
    if (!r.ok && !QFileInfo(folder).isDir()) {
        r.removed = true;
        r.error = removedWhileWrittenText(true);
    }
    return r;
}

} // namespace vopal
