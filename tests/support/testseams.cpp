/*
 * Answers each platform question from the hook or value the test set, and otherwise passes it to
 * the base PlatformSeams. The exceptions keep the machine out: drive roots fall back to
 * testDriveRoots(), the printer and print server to none unless ownPrintSystem is set, network
 * shares to never and other users' programs to false. The lock-name and leftover notifications do
 * nothing without a hook.
 */
#include "testseams.h"
#include "platform/paths.h"

#include <QDir>

namespace vopal::test {

bool TestSeams::writeFails(const QString &path)
{
    return writeFailure ? writeFailure(path) : PlatformSeams::writeFails(path);
}

ScreenMetrics TestSeams::screenMetrics()
{
    return screen ? *screen : PlatformSeams::screenMetrics();
}

bool TestSeams::showHelp(const QString &path, int context)
{
    return helpViewer ? helpViewer(path, context) : PlatformSeams::showHelp(path, context);
}

bool TestSeams::hasRegistry()
{
    // A test registry counts as present even where the machine has none.
    return registry ? true : PlatformSeams::hasRegistry();
}

bool TestSeams::readRegistry(const QString &root, const QString &key, const QString &value, QString *out)
{
    return registry ? registry(root, key, value, out) : PlatformSeams::readRegistry(root, key, value, out);
}

QList<SysInfoTool> TestSeams::knownSysInfoTools()
{
    return sysInfoTools ? *sysInfoTools : PlatformSeams::knownSysInfoTools();
}

bool TestSeams::startDetached(const QString &program, const QStringList &arguments)
{
    return starter ? starter(program, arguments) : PlatformSeams::startDetached(program, arguments);
}

QStringList TestSeams::driveRoots()
{
    // Unset drives never come from the machine's mounts.
    return drives ? *drives : testDriveRoots();
}

std::optional<PrinterSimulation> TestSeams::simulatedPrinter()
{
    // A set printer wins over ownPrintSystem; with neither, a fixed simulation is given instead of
    // asking the print system.
    if (printer)
        return printer;
    if (ownPrintSystem)
        return PlatformSeams::simulatedPrinter();
    return PrinterSimulation{false, std::nullopt, nullptr};
}

std::optional<PrintServerPlace> TestSeams::printServerPlace()
{
    // Counted before any answer is chosen, so questions answered by a set value count too.
    ++printServerAsked;
    if (printServer)
        return printServer;
    if (ownPrintSystem)
        return PlatformSeams::printServerPlace();
    return std::nullopt;
}

HostLookup TestSeams::hostLookup()
{
    return lookup ? lookup : PlatformSeams::hostLookup();
}

int TestSeams::lockRefusal(const QString &path)
{
    return lockFailure ? lockFailure(path) : PlatformSeams::lockRefusal(path);
}

int TestSeams::readFailure(const QString &path)
{
    return readError ? readError(path) : PlatformSeams::readFailure(path);
}

bool TestSeams::onNetworkShare(const QString &folder)
{
    return networkShare ? networkShare(folder) : false;
}

std::optional<bool> TestSeams::userRunsProgram(uint user, const QString &program)
{
    // Unset gives false, never an empty optional.
    return runningPrograms ? runningPrograms(user, program) : std::optional<bool>(false);
}

QString TestSeams::processTable()
{
    return processes ? *processes : PlatformSeams::processTable();
}

void TestSeams::clearingLockName(const QString &path, LockNameStep step)
{
    if (lockNameStep)
        lockNameStep(path, step);
}

int TestSeams::linkRefusal(const QString &path)
{
    return linkError ? linkError(path) : PlatformSeams::linkRefusal(path);
}

void TestSeams::removingLeftover(const QString &path)
{
    if (leftoverRemoval)
        leftoverRemoval(path);
}

} // namespace vopal::test

namespace vopal::test {

QStringList testDriveRoots()
{
    // Two roots: the default root, then the long USB key root in native separators.
    return {defaultRoot(), QDir::toNativeSeparators(QString::fromUtf16(kLongDriveRoot))};
}

} // namespace vopal::test
