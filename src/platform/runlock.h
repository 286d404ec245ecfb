#pragma once
// Two copies of the program may run at once: on the same data (a second
// start), or from two installations that share a roster folder (the home
// folder of a fresh installation). Only one run works on one set of data: it
// holds the data folder's lock file, which names its process and its machine
// (QLockFile's layout, one a line, then when its process started) and on
// which it holds a lock of the file system for as long as it runs. What a
// run is writing elsewhere is kept from the other runs' cleaning by the
// locks its writers hold on what they write (writerlock.h).
//
// What a found lock file means is decided once (runlock.cpp); how it is
// looked at, made and removed, and whether the run it names is shown alive,
// is the system's: runlock_posix.cpp on Unix, runlock_qt.cpp (QLockFile's)
// elsewhere. On Unix the starts of one folder take their turns: one start
// looks at the lock, removes it and makes its own while no other start of
// that folder does, under a lock of the file system held on the folder's
// gate, a file that no run ever removes.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

#if !defined(Q_OS_UNIX)
#include <memory>

class QLockFile;
#endif

namespace vopal {

struct LockOwner;
// Whether the run a lock names is shown alive, and which machine a lock
// names (runlock_p.h).
enum class RunState;
enum class MachineOfLock;

// The data folder kept to one run: taken at the start, before anything of
// the folder is read, cleaned or written, and held until the program ends.
// Whatever lies under the lock's name gets an answer. A lock file is taken
// away only when its run is shown to be over: a lock left by a run of this
// machine whose process no longer runs (another program, or a later process,
// may have its number now), a file that is no lock of this program (empty
// for good, too long), one that this user may not read while no run of its
// owner can be working (no one holds it as the machine's list of locks
// shows; where that list cannot tell, none of its owner's runs on this
// machine, and the folder not on a network share); a link or an empty folder
// goes too, and the folder is taken. What the machine tells of its processes
// and their locks counts only where it shows them all: not to a start in a
// process namespace of its own (a sandbox, a container), and not of a run
// in one, which says so in its lock. A lock held by another program (a
// back-up tool) is said so, and so is the folder's gate held by one; where
// nothing tells who holds them, that another start or another program does. A lock whose run this machine cannot check is taken over only
// when the driver says so (takeOver); one whose bytes cannot be read (a
// failing disk) is never removed (NotTaken). Nothing is followed through a
// link, no more than a few KB of a lock file is read, and nothing is removed
// but the very entry that was looked at. This run's own lock is written
// whole under a temporary name and named only then, so that no start meets
// it half made, and readable by every user, who then asks the file system
// itself whether it is held; a run shows every user the program's name,
// whatever name it was started under.
class DataFolderLock {
public:
    enum class State {
        Held,               // this run has the folder to itself
        HeldByAnotherRun,   // a live run of this machine works on it: its process runs
        InUse,              // a run this machine cannot see (of another machine on a share
                            // that passes locks on) holds the lock file this very moment
        // Another program, not this one, holds a lock of the file system on
        // the lock file this very moment (a back-up tool that copies it), or
        // on the folder's gate (gateHeld()) while this start waits its turn:
        // holdingProgram() names it where the machine tells.
        HeldByAnotherProgram,
        // The lock file, though its run is over, or the folder's gate past a
        // start's wait (gateHeld()), is held by a process the machine does
        // not tell (its list of locks does not show this disk's, or this
        // start is not shown the machine's): another start of this program,
        // or another program.
        HeldByUnknown,
        // Another start of this folder, shown as one, has the turn and has
        // not finished within the time a start waits (frozen, or held in a
        // debugger): this start ends without touching anything.
        AnotherStartTaking,
        // The lock names a run this machine cannot check, and the driver is
        // asked whether to take it over (takeOver). A run of another machine
        // (otherMachine() names it):
        OfAnotherMachine,
        // A file that names no run yet, dated in the future: a run whose clock
        // is ahead may be writing it (another machine's, where the folder is
        // on a share: onNetworkShare()), or a clock is wrong:
        DatedInTheFuture,
        // A file this user cannot read while a run of its owner
        // (unreadableOwner()) may be at work:
        UnreadableOwnerMayRun,
        // The file system keeps no locks, and the lock names a run that this
        // machine can show neither alive nor over (whyUntold() says why):
        MayStillRun,
        NotTaken,           // the folder can be written but the lock cannot be taken: what
                            // lies under its name cannot be looked at or removed, or the
                            // file cannot be made (reason() says why, failed() which)
        FolderNotWritable   // no lock can be made there: the folder cannot be written
    };
    // NotTaken: what failed.
    enum class Failed {
        Making,     // the making of this run's lock file
        Removing,   // the removal of what lay under the lock's name
        Looking,    // looking at what lies there, or reading it
    };
    // MayStillRun: why the lock's run can be shown neither alive nor over.
    enum class Untold {
        NoMachine,        // the lock names no machine
        ProcessNotShown,  // the process of its number runs here but is not shown to be
                          // that run (other users' processes hidden)
        RunSandboxed,     // its run numbered its process in a namespace of its own
        StartSandboxed,   // this start is not shown the machine's processes
    };
    // How long a start waits at most for the turn of another start of the
    // folder (AnotherStartTaking past it).
    static constexpr int kTurnWaitSeconds = 12;
    // A time of the file system, as it gives it (any date it can hold).
    struct FileTime {
        qint64 seconds = 0;      // since the epoch
        qint64 nanoseconds = 0;
        bool operator==(const FileTime &) const = default;
    };

    // Told, from the first wait on, while this start waits for another
    // start's turn, with how long it has waited: the start shows that it
    // waits.
    using WhileWaiting = std::function<void(std::chrono::milliseconds waited)>;

    explicit DataFolderLock(const QString &dataFolder, WhileWaiting whileWaiting = {});
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock &) = delete;
    DataFolderLock &operator=(const DataFolderLock &) = delete;

    State state() const { return m_state; }
    QString folder() const { return m_folder; }
    QString lockFile() const { return m_path; }
    // The machine the lock names, when it is not this one (a data folder on a
    // network share, or copied from another computer); empty otherwise.
    QString otherMachine() const { return m_otherMachine; }
    // When the lock file found was last written (invalid when none was found).
    QDateTime written() const { return m_written; }
    // UnreadableOwnerMayRun: the user the lock file belongs to (empty
    // otherwise).
    QString unreadableOwner() const { return m_unreadableOwner; }
    bool writtenInTheFuture() const;
    // DatedInTheFuture: whether the folder lies on a network share, where
    // runs of other machines may write.
    bool onNetworkShare() const { return m_onNetworkShare; }
    // MayStillRun: why its run cannot be told.
    Untold whyUntold() const { return m_untold; }
    // HeldByAnotherProgram: the name of the program that holds the file
    // (empty where the machine does not tell).
    QString holdingProgram() const { return m_holdingProgram; }
    // HeldByAnotherProgram, HeldByUnknown: whether the file held is the
    // folder's gate (else the lock file).
    bool gateHeld() const { return m_gateHeld; }
    // NotTaken: the system's reason, in the driver's words, and what failed.
    QString reason() const { return m_reason; }
    Failed failed() const { return m_failed; }

    // For a lock whose run cannot be checked: removes it and takes the folder.
    // Only the lock the driver was told of goes: one written since, or one
    // that a live run holds now, is looked at afresh and the state tells what
    // was found.
    State takeOver();

private:
    // What lay under the lock's name when it was last looked at.
    struct Seen {
        enum class Kind {
            None,
            File,
            Link,
            Folder,
            Other,
            Replaced,   // it changed while it was looked at: looked at again
            Unknown     // it could not be looked at (error says why)
        } kind = Kind::None;
        quint64 device = 0;
        quint64 inode = 0;
        FileTime modified;
        uint owner = 0;        // the user it belongs to
        bool oversize = false; // longer than any lock file of this program
        bool readable = false;
        bool held = false;     // a lock of the file system is held on it this very moment
        // Whether it is known if one is held: the file system answered (a
        // readable file), or, for a file this user may not read, the
        // machine's list of locks told.
        bool lockKnown = false;
        // The processes that hold it, where the machine's list of locks
        // tells (holdersKnown): asked where it is held, or where this user
        // cannot read it (then the list alone tells whether it is held).
        QList<qint64> holders;
        bool holdersKnown = false;
        QByteArray bytes;      // its first bytes, where it is a readable file
        int error = 0;         // why it could not be looked at (Unknown)
        // The same entry, unchanged, as another look saw it.
        bool sameAs(const Seen &other) const;
    };
    enum class Outcome { Done, LookAgain };
    // Whether the driver is asked whether to take over the lock found.
    static bool asksTheDriver(State state);

    Seen look() const;
    // Who holds the lock seen, as the machine's list of locks tells.
    enum class Holders {
        Untold,          // no list, or a holder whose program is not shown
        ThisProgram,     // a process of this program (a run, or a start removing it)
        OtherPrograms,   // programs other than this one, every one of them
    };
    Holders holdersOf(const Seen &seen) const;
    // Another program, and no run of this one, holds the lock seen (a
    // back-up tool copying the file): said as it is (the state set), at once.
    bool heldByAnotherProgram(const Seen &seen);
    // The lock seen is held, though no live run holds it: by a start removing
    // it, for an instant, or by another program. Looked at again for a
    // moment, then said as the list of locks tells: a start of this program,
    // or a holder not told.
    Outcome heldAWhile(const Seen &seen, int pauseMs);
    // The machine's list of locks, asked about the lock seen (Unix).
    void listHolders(Seen &seen) const;
    // Takes away what a take-over killed half-way left beside the lock under
    // a temporary name (the entry it had moved aside, or the lock it had not
    // named yet), where no run holds it: once this run holds the folder.
    void removeWhatTakeOversLeft();
    // Takes the folder in this start's turn (takeRounds: looks, removes,
    // makes, as often as what lies there changes).
    void take();
    void takeRounds();
    // Waits for this start's turn, a bounded time: false where the start
    // ends meanwhile, its state told (a live run shown, or another start
    // that does not finish). Where the system has no gate, or the file
    // system keeps no locks on it, the turn is taken at once.
    bool enterGate();
    void leaveGate();
    void forgetWhatWasSeen();
    void lookAtTheLock();
    // The run a lock file names, where it names one that this program can read.
    static std::optional<LockOwner> ownerOf(const Seen &seen);
    // Whether a live run of this machine holds the lock seen.
    bool liveRunShown(const Seen &seen) const;
    Outcome decide(const Seen &seen);
    Outcome decideFile(const Seen &seen, const std::optional<LockOwner> &owner, MachineOfLock machine,
                       RunState run);
    // A file under a temporary name of the lock that no run holds: it names
    // a run of this machine shown over, or no run and is not being written.
    static bool notARunsLock(const Seen &seen);
    // What each system tells (runlock_posix.cpp, runlock_qt.cpp): whether the
    // run of this machine that a lock names is shown alive or over, as the
    // lock seen shows it (on Unix, a lock the file system shows free is a run
    // over; elsewhere, a lock left in a folder that can be written is a live
    // run's); whether a run of the owner of a file this user cannot read may
    // be working on the folder (naming that owner when it may).
    RunState runAsTheLockShows(const Seen &seen, const LockOwner &owner) const;
    bool ownerMayBeRunning(const Seen &seen);
    Outcome removeSeen(const Seen &seen);
    Outcome makeLock();
    Outcome makeLockInPlace();
    void notTaken(int error, Failed what);

    QString m_folder;
    QString m_path;
#if defined(Q_OS_UNIX)
    int m_fd = -1;        // this run's lock file, while it holds it
    int m_gate = -1;      // the folder's gate, during this start's turn
#else
    std::unique_ptr<QLockFile> m_lock;
#endif
    State m_state = State::FolderNotWritable;
    QString m_otherMachine;
    QDateTime m_written;
    QString m_unreadableOwner;
    QString m_reason;
    Failed m_failed = Failed::Making;
    bool m_onNetworkShare = false;
    Untold m_untold = Untold::NoMachine;
    int m_heldLooks = 0;  // the looks of this turn that found the lock held so
    QString m_holdingProgram;
    bool m_gateHeld = false;
    WhileWaiting m_whileWaiting;
    Seen m_seen;          // what the driver is asked about
};

// The name of the data folder's lock file, and that of its gate, which the
// starts of the folder lock in turn and no run removes.
QString dataFolderLockName();
QString dataFolderGateName();

} // namespace vopal
