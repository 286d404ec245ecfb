/*
 * Finds the system-information program and starts it detached, each candidate path first passing
 * isExecutableFile. Where the platform seams report a registry, two registry values are read in
 * turn through the seams; elsewhere the seams' list of known tools is walked in order and the
 * first executable one is taken. startSystemInfoTool only runs findSystemInfoTool and hands its
 * program and arguments to the seams' detached start.
 */
#include "sysinfo.h"
#include "paths.h"
#include "seams.h"

#include <QFileInfo>
#include <QSettings>

namespace vopal {

bool GetKeyValue(const QString &rootKey, const QString &keyName, const QString &valueName, QString *value)
{
    // Cleared first, so the caller holds empty text after every false return.
    value->clear();
#ifdef Q_OS_WIN
    QSettings reg(rootKey + QLatin1Char('\\') + keyName, QSettings::NativeFormat);
    if (reg.status() != QSettings::NoError || !reg.contains(valueName))
        return false;
    QString text = reg.value(valueName).toString();
    // A stored value may carry a NUL and more text after it; only what comes before the NUL is
    // kept.
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    if (nul >= 0)
        text.truncate(nul);
    *value = text;
    return true;
#else
    Q_UNUSED(rootKey);
    Q_UNUSED(keyName);
    Q_UNUSED(valueName);
    return false;
#endif
}

bool isExecutableFile(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo fi(path);
    // A relative path is refused, so nothing is found relative to the current folder.
    if (!fi.isAbsolute() || !fi.exists() || !fi.isFile() || !fi.isExecutable())
        return false;
#ifdef Q_OS_WIN
    if (fi.suffix().compare(QLatin1String("exe"), Qt::CaseInsensitive) != 0)
        return false;
#endif
    return true;
}

std::optional<SysInfoTool> findSystemInfoTool()
{
    const QString hklm = QStringLiteral("HKEY_LOCAL_MACHINE");
    PlatformSeams &platform = platformSeams();
    if (platform.hasRegistry()) {
        QString path;
        if (platform.readRegistry(hklm, QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"),
                                  QStringLiteral("PATH"), &path)) {
            if (isExecutableFile(path))
                return SysInfoTool{path, {}};
            return std::nullopt;
        }
        QString folder;
        if (platform.readRegistry(hklm, QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location"),
                                  QStringLiteral("MSINFO"), &folder)
            && !folder.isEmpty()) {
            const QString exe = joinPath(folder, QStringLiteral("MSINFO32.EXE"));
            if (isExecutableFile(exe))
                return SysInfoTool{exe, {}};
        }
        return std::nullopt;
    }
    // With no registry, the order of this list decides which tool is chosen when several are
    // installed.
    const QList<SysInfoTool> tools = platform.knownSysInfoTools();
    for (const SysInfoTool &t : tools)
        if (isExecutableFile(t.program))
            return t;
    return std::nullopt;
}

bool startSystemInfoTool()
{
    const std::optional<SysInfoTool> tool = findSystemInfoTool();
    if (!tool)
        return false;
    return platformSeams().startDetached(tool->program, tool->arguments);
}

} // namespace vopal
