/*
 * Builds and checks file paths with the platform's own separator, and creates folders and copies
 * files with the system's reason for any refusal. The folder helpers keep exactly one separator at
 * the end so that joinPath can simply append a name. makeFolder and copyToNewFile turn a failure
 * into a message through reasons.h, and platformSeams().writeFails lets a test make a write fail
 * as if the disk were full.
 */
#include "paths.h"
#include "reasons.h"
#include "seams.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace vopal {

QString sep()
{
    return QString(QDir::separator());
}

static bool endsWithSep(const QString &s)
{
    return s.endsWith(u'/') || s.endsWith(QDir::separator());
}

QString withoutTrailingSep(const QString &folder)
{
    // A root such as "/" or "C:\" is returned as it is, because stripping its separator would name
    // something else.
    if (QDir(folder).isRoot())
        return folder;
    QString f = folder;
    while (f.size() > 1 && endsWithSep(f))
        f.chop(1);
    return f;
}

QString withTrailingSep(const QString &folder)
{
    if (folder.isEmpty())
        return folder;
    QString f = folder;
    // Repeated separators at the end shrink to one: "a//" becomes "a/", and "a" gets sep()
    // appended.
    while (f.size() > 1 && endsWithSep(f) && endsWithSep(f.chopped(1)))
        f.chop(1);
    if (!endsWithSep(f))
        f += sep();
    return f;
}

QString joinPath(const QString &folder, const QString &name)
{
    if (folder.isEmpty())
        return name;
    QString n = name;
    // Leading separators are stripped from the name so that joinPath("a", "/b") gives "a" plus one
    // separator plus "b"; with an empty folder the name is returned with its leading separator
    // kept.
    while (n.startsWith(u'/') || n.startsWith(QDir::separator()))
        n.remove(0, 1);
    return withTrailingSep(folder) + n;
}

QString folderOf(const QString &filePath)
{
    // absolutePath resolves a relative path against the current folder before the separators are
    // turned native.
    return withTrailingSep(QDir::toNativeSeparators(QFileInfo(filePath).absolutePath()));
}

QString fileNameOf(const QString &filePath)
{
    return QFileInfo(filePath).fileName();
}

QString applicationFolder()
{
    return withTrailingSep(QDir::toNativeSeparators(QCoreApplication::applicationDirPath()));
}

QString defaultRoot()
{
#ifdef Q_OS_WIN
    return QStringLiteral("C:\\");
#else
    return withTrailingSep(QDir::toNativeSeparators(QDir::homePath()));
#endif
}

bool folderExists(const QString &folder)
{
    if (folder.isEmpty())
        return false;
    const QFileInfo fi(folder);
    return fi.exists() && fi.isDir();
}

bool fileExists(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo fi(path);
    return fi.exists() && fi.isFile();
}

bool isPlainFileName(const QString &name)
{
    if (name.isEmpty() || name == u"." || name == u"..")
        return false;
    for (QChar c : name) {
        if (c.unicode() < 32 || QStringLiteral("/\\<>:\"|?*").contains(c))
            return false;
    }
    if (name.endsWith(u'.') || name.endsWith(u' '))
        return false;
    return true;
}

bool makeFolder(const QString &path, QString *why)
{
    QString reason;
    if (platformSeams().writeFails(path)) {
        // A full disk, as a test makes it.
        reason = diskFullText();
    } else {
        // The system's own word on a refusal: QDir::mkdir gives none.
#if defined(Q_OS_WIN)
        const std::filesystem::path p(path.toStdWString());
#else
        // Off Windows the name goes through QFile::encodeName, the same byte form Qt uses to open
        // files.
        const std::filesystem::path p(QFile::encodeName(path).toStdString());
#endif
        std::error_code ec;
        const bool made = std::filesystem::create_directory(p, ec);
        if (ec)
            reason = systemErrorText(ec.value());
        else if (!made)
            reason = systemErrorText(EEXIST);
    }
    if (why)
        *why = reason;
    return reason.isEmpty();
}

bool copyToNewFile(const QString &from, const QString &to, QString *why)
{
    QString reason;
    QFile in(from);
    QFile out(to);
    if (!in.open(QIODevice::ReadOnly)) {
        reason = fileErrorText(in);
    } else if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        reason = fileErrorText(out);
    } else {
        QByteArray block(64 * 1024, Qt::Uninitialized);
        for (;;) {
            const qint64 n = in.read(block.data(), block.size());
            if (n < 0) {
                reason = fileErrorText(in);
                break;
            }
            if (n == 0)
                break;
            if (out.write(block.constData(), n) != n) {
                reason = fileErrorText(out);
                break;
            }
        }
        if (reason.isEmpty() && platformSeams().writeFails(to))
            reason = diskFullText();   // a full disk, as a test makes it
        if (reason.isEmpty() && !out.flush())
            reason = fileErrorText(out);
        out.close();
        // A failure of the last write can show up only when the file is closed, which is why the
        // error is checked again after close.
        if (reason.isEmpty() && out.error() != QFileDevice::NoError)
            reason = fileErrorText(out);
        if (reason.isEmpty())
            out.setPermissions(in.permissions());
        else
            out.remove();
    }
    if (why)
        *why = reason;
    return reason.isEmpty();
}

} // namespace vopal
