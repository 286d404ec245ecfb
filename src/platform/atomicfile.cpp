#include "atomicfile.h"
#include "text.h"
#include "diskio.h"
#include "reasons.h"
#include "seams.h"
#include "writerlock.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace vopal {

namespace {

// Whether this process may write the file, with the rights it acts with (a
// process whose rights were changed, as a test's, may differ from who
// started it).
bool mayWrite(const QFileInfo &file)
{
#if defined(Q_OS_UNIX)
    return ::faccessat(AT_FDCWD, QFile::encodeName(file.filePath()).constData(), W_OK, AT_EACCESS) == 0;
#else
    return file.isWritable();
#endif
}

} // namespace

WriteResult writeThroughTemporary(const QString &target, const QString &asked, const QByteArray &bytes, bool flush,
                                  const QFileInfo &existing)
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

WriteResult writeFileAtomic(const QString &path, const QByteArray &bytes)
{
    WriteResult r;
    if (path.isEmpty()) {
        r.error = QStringLiteral("nom de fichier vide");
        return r;
    }
    const QFileInfo dir(QFileInfo(path).absolutePath());
    if (!dir.exists() || !dir.isDir()) {
        r.error = QStringLiteral("le dossier %1 n'existe pas").arg(pathInMessage(dir.filePath()));
        return r;
    }
    QFileInfo existing(path);
    if (existing.exists() && !mayWrite(existing)) {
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

} // namespace vopal
