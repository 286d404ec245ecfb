#include "sysinfo.h"
#include "paths.h"

#include <QFileInfo>
#include <QProcess>
#include <QSettings>

namespace vopal {

namespace {

using RegistryReader = std::function<bool(const QString &, const QString &, const QString &, QString *)>;
using Starter = std::function<bool(const QString &, const QStringList &)>;

RegistryReader &registryHook()
{
    static RegistryReader h;
    return h;
}

std::optional<QList<SysInfoTool>> &knownToolsHook()
{
    static std::optional<QList<SysInfoTool>> t;
    return t;
}

Starter &starterHook()
{
    static Starter h;
    return h;
}

QList<SysInfoTool> platformKnownTools()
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

bool readRegistry(const QString &root, const QString &key, const QString &value, QString *out)
{
    if (registryHook())
        return registryHook()(root, key, value, out);
    return GetKeyValue(root, key, value, out);
}

bool registryInUse()
{
#ifdef Q_OS_WIN
    return true;
#else
    return bool(registryHook());
#endif
}

} // namespace

bool GetKeyValue(const QString &rootKey, const QString &keyName, const QString &valueName, QString *value)
{
    value->clear();
#ifdef Q_OS_WIN
    QSettings reg(rootKey + QLatin1Char('\\') + keyName, QSettings::NativeFormat);
    if (reg.status() != QSettings::NoError || !reg.contains(valueName))
        return false;
    QString text = reg.value(valueName).toString();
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
    if (registryInUse()) {
        QString path;
        if (readRegistry(hklm, QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"), QStringLiteral("PATH"),
                         &path)) {
            if (isExecutableFile(path))
                return SysInfoTool{path, {}};
            return std::nullopt;
        }
        QString folder;
        if (readRegistry(hklm, QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location"), QStringLiteral("MSINFO"),
                         &folder)
            && !folder.isEmpty()) {
            const QString exe = joinPath(folder, QStringLiteral("MSINFO32.EXE"));
            if (isExecutableFile(exe))
                return SysInfoTool{exe, {}};
        }
        return std::nullopt;
    }
    const QList<SysInfoTool> tools = knownToolsHook() ? *knownToolsHook() : platformKnownTools();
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
    if (starterHook())
        return starterHook()(tool->program, tool->arguments);
    return QProcess::startDetached(tool->program, tool->arguments);
}

void setRegistryReaderHook(RegistryReader hook)
{
    registryHook() = std::move(hook);
}

void setKnownSysInfoToolsHook(std::optional<QList<SysInfoTool>> tools)
{
    knownToolsHook() = std::move(tools);
}

void setProcessStarterHook(Starter hook)
{
    starterHook() = std::move(hook);
}

} // namespace vopal
