#include "atomicfile.h"
#include "seams.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include <filesystem>
#include <system_error>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace vopal {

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
    QSaveFile f(path);
    f.setDirectWriteFallback(false);
    if (!f.open(QIODevice::WriteOnly)) {
        r.error = f.errorString();
        return r;
    }
    if (f.write(bytes) != bytes.size() || !f.flush()) {
        r.error = f.errorString();
        f.cancelWriting();
        return r;
    }
    if (platformSeams().writeFails(path)) {
        r.error = QStringLiteral("No space left on device");
        f.cancelWriting();
        return r;
    }
    if (!f.commit()) {
        r.error = f.errorString();
        return r;
    }
    r.ok = true;
    return r;
}

namespace {

#if defined(Q_OS_UNIX)
std::filesystem::path fsPath(const QString &p)
{
    return std::filesystem::path(QFile::encodeName(p).toStdString());
}
#endif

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

StagedFolder::StagedFolder(const QString &target) : m_target(QDir::cleanPath(target))
{
    const QFileInfo info(m_target);
    QDir parent = info.dir();
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString name = QStringLiteral(".%1.%2")
                                 .arg(info.fileName())
                                 .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        if (parent.mkdir(name)) {
            m_path = parent.filePath(name);
            return;
        }
        if (!parent.exists())
            return;
    }
}

StagedFolder::~StagedFolder()
{
    if (!m_published && !m_path.isEmpty())
        QDir(m_path).removeRecursively();
}

WriteResult StagedFolder::publish()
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
    if (platformSeams().writeFails(m_target)) {
        r.error = QStringLiteral("No space left on device");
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
    const QString part = path + QStringLiteral(".part");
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
        r.error = QStringLiteral("No space left on device");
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
