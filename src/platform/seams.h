#pragma once
// What the program asks of the machine it runs on where a test must give the
// answer instead: writes that fail as a full disk would, reads that fail, a
// file system without locks, the machine's processes, the screen, the help
// viewer, the registry and the programs started from the About box, the
// drives, the printer and the print system. The program runs on the real platform; a test installs
// its own answers for the length of its sandbox, as it does its dialogs.
#include "platform/dialogs.h"
#include "platform/printsystem.h"
#include "platform/screen.h"
#include "platform/sysinfo.h"
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace vopal {

// Where printing draws (the printing layer declares it); only its name is
// needed here.
class PrintSurface;

// A default printer the platform stands in for: installed or not, with the
// font it starts with (none when that cannot be read), and the surface its
// pages go to (empty: the printer device itself).
struct PrinterSimulation {
    bool installed = true;
    std::optional<FontChoice> currentFont;
    std::function<std::unique_ptr<PrintSurface>()> surface = nullptr;
};

class PlatformSeams {
public:
    virtual ~PlatformSeams() = default;

    // Asked before an atomic write is committed: true makes it fail as a
    // full disk would, nothing renamed. The real disk is asked while writing.
    virtual bool writeFails(const QString &path);
    // The primary screen as the windowing system reports it.
    virtual ScreenMetrics screenMetrics();
    // Shows an existing help file at a context number (0: its contents).
    virtual bool showHelp(const QString &path, int context);
    // Whether the system keeps a registry (Windows) and a value of it, as
    // GetKeyValue reads it.
    virtual bool hasRegistry();
    virtual bool readRegistry(const QString &root, const QString &key, const QString &value, QString *out);
    // The system-information programs of the platform, in the order tried
    // where there is no registry.
    virtual QList<SysInfoTool> knownSysInfoTools();
    // Starts a program detached, directly (never through a shell).
    virtual bool startDetached(const QString &program, const QStringList &arguments);
    // The drive roots the folder lists offer, each a native path with a
    // separator at its end.
    virtual QStringList driveRoots();
    // The printer, when it is simulated; nullopt: the print system is asked.
    virtual std::optional<PrinterSimulation> simulatedPrinter();
    // Where the print server is and whether the machine has a print system;
    // nullopt where a test stands in for the whole print system (it answers).
    virtual std::optional<PrintServerPlace> printServerPlace();
    // How a host name is looked up. Handed to another thread, which may
    // outlive the seams: it keeps what it needs.
    virtual HostLookup hostLookup();
    // Asked before the lock of an open file or folder is taken
    // (writerlock.h): an error number makes the lock fail with it, as a file
    // system without locks answers (ENOLCK); 0 lets the system answer.
    virtual int lockRefusal(const QString &path);
    // Whether the folder lies on a file system that other machines reach
    // too (a network share), where runs this machine cannot see may work.
    virtual bool onNetworkShare(const QString &folder);
    // Whether another process of this machine runs the program for the user
    // (processes.h); nullopt where the machine does not tell.
    virtual std::optional<bool> userRunsProgram(uint user, const QString &program);
    // Where the machine shows its processes, one folder a process (Linux's
    // /proc); a test may give a folder of its own, as the machine shows it
    // to a user who is not shown the others' processes.
    virtual QString processTable();
    // Asked before the data folder's lock file is read: an error number
    // makes the read fail with it, as a failing disk or share answers (EIO);
    // 0 lets the system answer.
    virtual int readFailure(const QString &path);
    // The moments at which a start that clears what lies under the data
    // folder's lock name may meet another start working on that name.
    enum class LockNameStep {
        WaitingForTurn,// another start of the folder has the turn: this one begins to wait
        Writing,       // this start's lock made, not yet written (nor named)
        MovingAside,   // looked at and judged to go: about to be moved aside
        Opened,        // opened to be removed, its lock not yet asked for
        Removing,      // found still to be what was looked at: about to be removed
        PuttingBack,   // what was moved aside is not what was looked at: about to be
                       // given its name back
    };
    // Called at each of those moments: nothing on the real platform; a test
    // acts there as another start would meanwhile.
    virtual void clearingLockName(const QString &path, LockNameStep step);
    // Asked before the data folder's lock, made whole under a name of its
    // own, is given the lock's name by a hard link: an error number makes
    // the link fail with it, as a drive without links answers (EPERM on
    // FAT); 0 lets the system answer.
    virtual int linkRefusal(const QString &path);
    // Called before the cleaning of what killed runs left removes an entry
    // (each file of a leftover folder too): nothing on the real platform; a
    // test holds the cleaning there, as a slow disk would.
    virtual void removingLeftover(const QString &path);
};

// The seams in use: the real platform unless a test has installed its own.
PlatformSeams &platformSeams();
// Installs seams (not owned); nullptr gives the real platform back.
void setPlatformSeams(PlatformSeams *seams);

} // namespace vopal
