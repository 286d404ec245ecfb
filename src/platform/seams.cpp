/*
 * Gives the real platform's answers behind the PlatformSeams virtuals, which a test may replace;
 * platformSeams() returns an installed object when one is set and otherwise a function-local
 * static real one. Most methods hand the question to Qt or to the program's own helpers. The
 * failure hooks for writes, locks, links and reads answer false or 0, so the system decides. The
 * lock-name and leftover callbacks do nothing. Network-share detection asks statfs on each
 * platform and counts any doubt as a share.
 */
#include "seams.h"
#include "paths.h"
#include "processes.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QStorageInfo>
#include <QUrl>
#include <cmath>

#if defined(Q_OS_LINUX)
#include <linux/magic.h>
#include <sys/statfs.h>
#elif defined(Q_OS_DARWIN) || defined(Q_OS_FREEBSD) || defined(Q_OS_NETBSD) || defined(Q_OS_OPENBSD)
#include <sys/mount.h>
#endif

namespace vopal {

bool PlatformSeams::writeFails(const QString &)
{
    return false;
}

ScreenMetrics PlatformSeams::screenMetrics()
{
    ScreenMetrics m;
    // With no primary screen, all three metrics stay 0.
    if (QScreen *s = QGuiApplication::primaryScreen()) {
        m.height = s->geometry().height();
        m.width = s->geometry().width();
        // The logical dpi is rounded to the nearest integer: 119.6 becomes 120, which isLargeFont
        // counts as large fonts.
        m.dpi = static_cast<int>(std::lround(s->logicalDotsPerInchX()));
    }
    return m;
}

bool PlatformSeams::showHelp(const QString &path, int context)
{
    QUrl url = QUrl::fromLocalFile(path);
    // The context becomes a URL fragment only for a positive number on an HTML file: context 12 on
    // help.html opens help.html#12, while 0 or any other kind of file opens the file as it is.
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
        // Roots are put in native separators with one trailing separator before the duplicate
        // check, so a volume whose root matches one already listed is not added twice.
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
    // Hands over lookUpHost itself for the caller to run later, possibly on another thread.
    return lookUpHost;
}

// Local file systems reached through FUSE (a Windows partition) count as
// shares: a question about them only comes sooner.
bool PlatformSeams::onNetworkShare(const QString &folder)
{
#if defined(Q_OS_LINUX)
    struct statfs fs {};
    if (::statfs(QFile::encodeName(folder).constData(), &fs) != 0)
        return true;   // not told: a share, for all this run knows
    // f_type is matched against these file system magic numbers: a match makes the folder a share,
    // and any unlisted type answers false.
    constexpr unsigned long kShares[] = {
        NFS_SUPER_MAGIC, SMB_SUPER_MAGIC, 0xFF534D42 /* CIFS */, 0xFE534D42 /* SMB2 */, CODA_SUPER_MAGIC,
        AFS_SUPER_MAGIC, 0x6B414653 /* AFS */, 0x00C36400 /* Ceph */, V9FS_MAGIC, 0x65735546 /* FUSE */,
        NCP_SUPER_MAGIC, 0x7461636F /* OCFS2 */, 0x01161970 /* GFS2 */, 0x0BD00BD0 /* Lustre */};
    for (const unsigned long type : kShares) {
        // The cast makes the signed or differently sized f_type compare with the unsigned
        // constants.
        if ((unsigned long)(fs.f_type) == type)
            return true;
    }
    return false;
#elif defined(Q_OS_DARWIN) || defined(Q_OS_FREEBSD) || defined(Q_OS_NETBSD) || defined(Q_OS_OPENBSD)
    struct statfs fs {};
    if (::statfs(QFile::encodeName(folder).constData(), &fs) != 0)
        return true;
    // These systems mark local mounts directly: any mount without MNT_LOCAL counts as a share.
    return (fs.f_flags & MNT_LOCAL) == 0;
#else
    Q_UNUSED(folder);
    // Nothing can be asked here, so every folder counts as a share.
    return true;
#endif
}

std::optional<bool> PlatformSeams::userRunsProgram(uint user, const QString &program)
{
    return vopal::userRunsProgram(user, program);
}

QString PlatformSeams::processTable()
{
    return QStringLiteral("/proc");
}

void PlatformSeams::clearingLockName(const QString &, LockNameStep) {}

void PlatformSeams::removingLeftover(const QString &) {}

int PlatformSeams::lockRefusal(const QString &)
{
    return 0;
}

int PlatformSeams::linkRefusal(const QString &)
{
    return 0;
}

int PlatformSeams::readFailure(const QString &)
{
    return 0;
}

namespace {

PlatformSeams *&installed()
{
    // The one pointer that platformSeams and setPlatformSeams share; the object it points to is
    // not owned and must outlive its use.
    static PlatformSeams *s = nullptr;
    return s;
}

} // namespace

PlatformSeams &platformSeams()
{
    static PlatformSeams real;
    // The real seams are built on the first call and last until the program ends; an installed
    // object takes their place while it is set.
    return installed() ? *installed() : real;
}

void setPlatformSeams(PlatformSeams *seams)
{
    installed() = seams;
}

} // namespace vopal
