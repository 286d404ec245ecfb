#include "atomicfile.h"
#include "reasons.h"
#include "runlock.h"
#include "seams.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <atomic>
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

// A file of a temporary name beside `target`, created new (never an existing
// one taken over); empty when none could be made, with the reason.
QString createTemporaryBeside(const QString &target, QFile &file, QString *error)
{
    const QFileInfo info(target);
    const QDir dir = info.dir();
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString path = dir.filePath(temporaryNameFor(info.fileName()));
        file.setFileName(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return path;
        if (!QFileInfo::exists(path))
            break;   // not a name taken: the folder refuses
    }
    *error = file.errorString();
    return QString();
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

    // Written under a name only this program makes, so that what a killed
    // run leaves is told from the user's own files (removeLeftovers).
    QFile f;
    const QString temporary = createTemporaryBeside(target, f, &r.error);
    if (temporary.isEmpty())
        return r;
    auto fail = [&](const QString &reason) {
        r.error = reason;
        f.close();
        QFile::remove(temporary);
        return r;
    };
    if (f.write(bytes) != bytes.size() || !f.flush())
        return fail(f.errorString());
    if (!syncToDisk(f))
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    f.close();
    if (f.error() != QFileDevice::NoError)
        return fail(f.errorString());
    if (existing.exists())
        f.setPermissions(existing.permissions());
    if (platformSeams().writeFails(path))
        return fail(diskFullText());
    std::error_code ec;
    std::filesystem::rename(fsPath(temporary), fsPath(target), ec);
    if (ec)
        return fail(QString::fromLocal8Bit(ec.message()));
    r.ok = true;
    return r;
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
    // The run's number, then a count of the names it made, so that the
    // temporaries of one run beside one target differ (the writers draw
    // another name in the rare case one is still taken).
    static std::atomic<quint32> made{0};
    const quint32 tag = (thisRunNumber() << 8) | (made.fetch_add(1) & 0xFF);
    return name + kTemporaryMark + QStringLiteral("%1").arg(tag, 8, 16, QLatin1Char('0'));
}

bool isTemporaryName(const QString &name)
{
    static const QRegularExpression made(QStringLiteral("^.+\\.vopal-tmp-[0-9a-f]{8}$"));
    return made.match(name).hasMatch();
}

namespace {

// What temporaryNameFor adds: the mark and eight hex digits.
constexpr int kTemporarySuffixBytes = 11 + 8;
static_assert(kTemporarySuffixBytes == sizeof(".vopal-tmp-") - 1 + 8);

} // namespace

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

quint32 runOfTemporaryName(const QString &name)
{
    return name.right(8).left(6).toUInt(nullptr, 16);
}

int removeLeftovers(const QString &folder)
{
    if (folder.isEmpty())
        return 0;
    const QDir dir(folder);
    int removed = 0;
    FinishedRuns runs;
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &e : entries) {
        const QString name = e.fileName();
        if (!isTemporaryName(name) || e.isSymLink())
            continue;
#if defined(Q_OS_UNIX)
        // Another user's runs hold their locks where this one cannot see them.
        if (e.ownerId() != ::getuid())
            continue;
#endif
        // What a live run is writing, in this program or another copy of it.
        if (!runs.isOver(runOfTemporaryName(name)))
            continue;
        if (e.isDir()) {
            // The program's new folders are hidden while they are filled.
            if (name.startsWith(u'.') && QDir(e.filePath()).removeRecursively())
                ++removed;
        } else if (e.isFile() && QFile::remove(e.filePath())) {
            ++removed;
        }
    }
    return removed;
}

StagedFolder::StagedFolder(const QString &target) : m_target(QDir::cleanPath(target))
{
    const QFileInfo info(m_target);
    const QDir parent = info.dir();
    // The hidden name is 20 characters longer than the folder's own: for a
    // name near the usual limit of 255 it takes a shorter part of it, so that
    // every folder that can have its name can be made this way.
    constexpr qsizetype kNameMax = 255;
    const qsizetype added = 1 + kTemporaryMark.size() + 8;
    QString base = info.fileName();
    if (QFile::encodeName(base).size() <= kNameMax) {
        while (base.size() > 1 && QFile::encodeName(base).size() + added > kNameMax)
            base.chop(base.back().isLowSurrogate() && base.size() > 2 ? 2 : 1);
    }
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString path = parent.filePath(u'.' + temporaryNameFor(base));
        std::error_code ec;
        if (std::filesystem::create_directory(fsPath(path), ec)) {
            m_path = path;
            return;
        }
        if (ec) {
            // Not a name taken: the system refuses (no such folder, a name too long, no room).
            m_error = QString::fromLocal8Bit(ec.message());
            return;
        }
    }
    m_error = QString::fromLocal8Bit(std::make_error_code(std::errc::file_exists).message());
}

StagedFolder::~StagedFolder()
{
    if (!m_published && !m_path.isEmpty())
        QDir(m_path).removeRecursively();
}

WriteResult StagedFolder::publish(const QStringList &written)
{
    WriteResult r;
    if (m_path.isEmpty()) {
        r.error = QStringLiteral("le dossier %1 n'a pas pu être créé").arg(m_target);
        return r;
    }
    if (!flushFolderToDisk(m_path)) {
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
        return r;
    }
    if (platformSeams().writeFails(m_target)) {
        r.error = diskFullText();
        return r;
    }
    // A folder of that name made meanwhile is never replaced.
    if (QFileInfo::exists(m_target) || !QDir().rename(m_path, m_target)) {
        r.error = QStringLiteral("le dossier %1 n'a pas pu être créé").arg(m_target);
        return r;
    }
    m_published = true;
    flushFolderEntries(QFileInfo(m_target).absolutePath());
    r.ok = true;
    return r;
}

WriteResult writeStagedFile(const QString &path, const QByteArray &bytes)
{
#if !defined(Q_OS_UNIX)
    // No flush of a whole folder at once here: each file is flushed as it is
    // written, as any other file of the program.
    return writeFileAtomic(path, bytes);
#else
    WriteResult r;
    const QFileInfo info(path);
    const QString part = info.dir().filePath(temporaryNameFor(info.fileName()));
    QFile f(part);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        r.error = f.errorString();
        return r;
    }
    if (f.write(bytes) != bytes.size() || !f.flush()) {
        r.error = f.errorString();
        f.close();
        QFile::remove(part);
        return r;
    }
    f.close();
    if (f.error() != QFileDevice::NoError) {
        r.error = f.errorString();
        QFile::remove(part);
        return r;
    }
    if (platformSeams().writeFails(path)) {
        r.error = diskFullText();
        QFile::remove(part);
        return r;
    }
    std::error_code ec;
    std::filesystem::rename(fsPath(part), fsPath(path), ec);
    if (ec) {
        r.error = QString::fromLocal8Bit(ec.message());
        QFile::remove(part);
        return r;
    }
    r.ok = true;
    return r;
#endif
}

} // namespace vopal
