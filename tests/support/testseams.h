#pragma once
// The platform as a test sets it up: each answer given here stands in for the
// machine's; what is left unset asks the real platform, except the drives and
// the printer, which never come from the machine's mounts and print system
// (a test that prints through a print system of its own says so). A sandbox
// installs a fresh one for its length.
#include "platform/seams.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace vopal::test {

class TestSeams : public PlatformSeams {
public:
    // True for a path makes its write fail as a full disk would.
    std::function<bool(const QString &path)> writeFailure;
    std::optional<ScreenMetrics> screen;
    // Called instead of showing the help file (path, context).
    std::function<bool(const QString &path, int context)> helpViewer;
    // A registry where there is none (or in place of the system's).
    std::function<bool(const QString &root, const QString &key, const QString &value, QString *out)> registry;
    std::optional<QList<SysInfoTool>> sysInfoTools;
    // Called instead of starting a program.
    std::function<bool(const QString &program, const QStringList &arguments)> starter;
    // The drive roots; unset: testDriveRoots().
    std::optional<QStringList> drives;
    // The default printer; unset: none is installed, or, with
    // ownPrintSystem, the print system that the test started is asked.
    std::optional<PrinterSimulation> printer;
    bool ownPrintSystem = false;
    // The print server asked when no printer is found; unset: with
    // ownPrintSystem the machine's answer (the test points CUPS_SERVER at
    // its own), else none is asked (the test stands in for it).
    std::optional<PrintServerPlace> printServer;
    // Looks host names up in place of the system's resolver.
    HostLookup lookup;
    // How many times the program asked where its print server is: once for
    // each question it put to the print system.
    int printServerAsked = 0;
    // The error a lock on the path fails with (0: the system answers); it
    // may also act on the file, as another process would, before answering.
    std::function<int(const QString &path)> lockFailure;
    // Whether a folder lies on a network share; unset: never (a test does
    // not read the machine's mounts).
    std::function<bool(const QString &folder)> networkShare;
    // Whether another process runs the program for a user; unset: none (a
    // test does not read the machine's processes).
    std::function<std::optional<bool>(uint user, const QString &program)> runningPrograms;
    // The error a read of the data folder's lock file fails with (0: the
    // system answers).
    std::function<int(const QString &path)> readError;
    // Called at each step of the clearing of the data folder's lock name.
    std::function<void(const QString &path, LockNameStep step)> lockNameStep;
    // The error the hard link that names the data folder's lock fails with
    // (0: the system answers).
    std::function<int(const QString &path)> linkError;
    // The folder where the processes are shown; unset: the machine's.
    std::optional<QString> processes;
    // Called before each entry of a leftover is removed.
    std::function<void(const QString &path)> leftoverRemoval;

    bool writeFails(const QString &path) override;
    ScreenMetrics screenMetrics() override;
    bool showHelp(const QString &path, int context) override;
    bool hasRegistry() override;
    bool readRegistry(const QString &root, const QString &key, const QString &value, QString *out) override;
    QList<SysInfoTool> knownSysInfoTools() override;
    bool startDetached(const QString &program, const QStringList &arguments) override;
    QStringList driveRoots() override;
    std::optional<PrinterSimulation> simulatedPrinter() override;
    std::optional<PrintServerPlace> printServerPlace() override;
    HostLookup hostLookup() override;
    int lockRefusal(const QString &path) override;
    int readFailure(const QString &path) override;
    bool onNetworkShare(const QString &folder) override;
    std::optional<bool> userRunsProgram(uint user, const QString &program) override;
    QString processTable() override;
    void clearingLockName(const QString &path, LockNameStep step) override;
    int linkRefusal(const QString &path) override;
    void removingLeftover(const QString &path) override;
};

// A USB key mounted under its label, as a desktop mounts it: the longest drive
// root a driver is likely to have. It is not there: the drive is not ready.
inline constexpr char16_t kLongDriveRoot[] = u"/media/conducteur/CLE USB DU CONDUCTEUR 16 GO/";

// The drives of a test that gives none: the home folder (the default root,
// whatever HOME the test sets) and the long USB key.
QStringList testDriveRoots();

} // namespace vopal::test
