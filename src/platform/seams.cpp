#include "seams.h"
#include "paths.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QStorageInfo>
#include <QUrl>
#include <cmath>

namespace vopal {

bool PlatformSeams::writeFails(const QString &)
{
    return false;
}

ScreenMetrics PlatformSeams::screenMetrics()
{
    ScreenMetrics m;
    if (QScreen *s = QGuiApplication::primaryScreen()) {
        m.height = s->geometry().height();
        m.width = s->geometry().width();
        m.dpi = static_cast<int>(std::lround(s->logicalDotsPerInchX()));
    }
    return m;
}

bool PlatformSeams::showHelp(const QString &path, int context)
{
    QUrl url = QUrl::fromLocalFile(path);
    if (context > 0 && (path.endsWith(QLatin1String(".html")) || path.endsWith(QLatin1String(".htm"))))
        url.setFragment(QString::number(context));
    return QDesktopServices::openUrl(url);
}

bool PlatformSeams::hasRegistry()
{
#ifdef Q_OS_WIN
    return true;
#else
    return false;
#endif
}

bool PlatformSeams::readRegistry(const QString &root, const QString &key, const QString &value, QString *out)
{
    return GetKeyValue(root, key, value, out);
}

QList<SysInfoTool> PlatformSeams::knownSysInfoTools()
{
    QList<SysInfoTool> tools;
#if defined(Q_OS_MACOS)
    for (const char *p : {"/System/Applications/Utilities/System Information.app/Contents/MacOS/System Information",
                          "/Applications/Utilities/System Information.app/Contents/MacOS/System Information"})
        tools.append({QString::fromUtf8(p), {}});
#elif !defined(Q_OS_WIN)
    for (const char *folder : {"/usr/bin/", "/usr/local/bin/"})
        for (const char *name : {"hardinfo2", "hardinfo", "kinfocenter", "xfce4-about"})
            tools.append({QString::fromLatin1(folder) + QString::fromLatin1(name), {}});
#endif
    return tools;
}

bool PlatformSeams::startDetached(const QString &program, const QStringList &arguments)
{
    return QProcess::startDetached(program, arguments);
}

QStringList PlatformSeams::driveRoots()
{
    QStringList roots;
#ifdef Q_OS_WIN
    for (const QFileInfo &d : QDir::drives())
        roots << withTrailingSep(QDir::toNativeSeparators(d.absoluteFilePath()));
#else
    roots << defaultRoot();
    for (const QStorageInfo &v : QStorageInfo::mountedVolumes()) {
        // Volumes of a device (disks, keys, cards), not the system's own file systems.
        if (!v.isValid() || !v.isReady() || !v.device().startsWith("/dev/") || !QFileInfo(v.rootPath()).isDir())
            continue;
        const QString r = withTrailingSep(QDir::toNativeSeparators(v.rootPath()));
        if (!roots.contains(r))
            roots << r;
    }
#endif
    return roots;
}

std::optional<PrinterSimulation> PlatformSeams::simulatedPrinter()
{
    return std::nullopt;
}

std::optional<PrintServerPlace> PlatformSeams::printServerPlace()
{
    return machinePrintServerPlace();
}

HostLookup PlatformSeams::hostLookup()
{
    return lookUpHost;
}

int PlatformSeams::lockRefusal(const QString &)
{
    return 0;
}

namespace {

PlatformSeams *&installed()
{
    static PlatformSeams *s = nullptr;
    return s;
}

} // namespace

PlatformSeams &platformSeams()
{
    static PlatformSeams real;
    return installed() ? *installed() : real;
}

void setPlatformSeams(PlatformSeams *seams)
{
    installed() = seams;
}

} // namespace vopal
