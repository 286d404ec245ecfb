#pragma once
// Finding and starting the operating system's system-information tool.
// On Windows its place is read from the registry; elsewhere a fixed list of
// known programs of the platform is tried. A path read from outside is started
// only when it names an existing executable file, directly (never through a
// shell).
#include <QString>
#include <QStringList>
#include <optional>

namespace vopal {

struct SysInfoTool {
    QString program;       // full path of the executable
    QStringList arguments;
};

// Reads a value of the registry under a root key ("HKEY_LOCAL_MACHINE"):
// true and its text (cut at its first NUL) when the value exists. Always false
// where there is no registry.
bool GetKeyValue(const QString &rootKey, const QString &keyName, const QString &valueName,
                 QString *value);

// True when the path names an existing file that may be executed (on Windows:
// an ".exe" file).
bool isExecutableFile(const QString &path);

// The tool to start, if one is found: on Windows the path of
// "SOFTWARE\Microsoft\Shared Tools\MSINFO" value "PATH"; when that value is
// missing, "MSINFO32.EXE" in the folder of "SOFTWARE\Microsoft\Shared Tools
// Location" value "MSINFO". A first value that is present but names no
// executable gives no tool (the second is not consulted). Elsewhere the first
// known program that is installed.
std::optional<SysInfoTool> findSystemInfoTool();

// Finds the tool and starts it detached. False when none was found or it
// could not be started.
bool startSystemInfoTool();

} // namespace vopal
