#include "paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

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
    while (n.startsWith(u'/') || n.startsWith(QDir::separator()))
        n.remove(0, 1);
    return withTrailingSep(folder) + n;
}

QString folderOf(const QString &filePath)
{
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

} // namespace vopal
