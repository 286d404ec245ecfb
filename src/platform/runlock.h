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
// elsewhere.
#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

#if !defined(Q_OS_UNIX)
#include <memory>

class QLockFile;
#endif

namespace vopal {

struct LockOwner;

// The data folder kept to one run: taken at the start, before anything of
// the folder is read, cleaned or written, and held until the program ends.
// Whatever lies under the lock's name gets an answer. A lock file is taken
// away only when its run is shown to be over: a lock left by a run of this
// machine whose process no longer runs (another program, or a later process,
// may have its number now), a file that is no lock of this program (empty
// for good, too long), one that this user cannot read while no run of its
// owner can be working (none of its runs on this machine, and the folder not
// on a network share); a link or an empty folder goes too, and the folder is
// taken. A lock whose run this machine cannot check is taken over only when
// the driver says so (takeOver). Nothing is followed through a link, no more
// than a few KB of a lock file is read, and nothing is removed but the very
// entry that was looked at.
class DataFolderLock {
public:
    enum class State {
        Held,               // this run has the folder to itself
        HeldByAnotherRun,   // a live run of this machine works on it: its process runs
        InUse,              // a run this machine cannot see (of another machine on a share
                            // that passes locks on) holds the lock file this very moment
        // The lock names a run this machine cannot check, and the driver is
        // asked whether to take it over (takeOver). A run of another machine
        // (otherMachine() names it):
        OfAnotherMachine,
        // A file that names no run yet, dated in the future: a run whose clock
        // is ahead (another machine's, the share's) may be writing it:
        DatedInTheFuture,
        // A file this user cannot read while a run of its owner
        // (unreadableOwner()) may be at work:
        UnreadableOwnerMayRun,
        NotTaken,           // the folder can be written but the lock cannot be taken: what
                            // lies under its name cannot be removed, or the file cannot be
                            // made (reason() says why)
        FolderNotWritable   // no lock can be made there: the folder cannot be written
    };
    // A time of the file system, as it gives it (any date it can hold).
    struct FileTime {
        qint64 seconds = 0;      // since the epoch
        qint64 nanoseconds = 0;
        bool operator==(const FileTime &) const = default;
    };

    explicit DataFolderLock(const QString &dataFolder);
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
    // NotTaken: the system's reason, in the driver's words; whether it was
    // the removal of what lay under the lock's name that failed (else the
    // making of the lock file).
    QString reason() const { return m_reason; }
    bool removalFailed() const { return m_removalFailed; }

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
        bool lockKnown = false;// the file system answered whether one is held
        QByteArray bytes;      // its first bytes, where it is a readable file
        int error = 0;         // why it could not be looked at (Unknown)
        // The same entry, unchanged, as another look saw it.
        bool sameAs(const Seen &other) const;
    };
    enum class Outcome { Done, LookAgain };
    // Whether the driver is asked whether to take over the lock found.
    static bool asksTheDriver(State state);

    Seen look() const;
    void take();
    void forgetWhatWasSeen();
    void lookAtTheLock();
    Outcome decide(const Seen &seen);
    Outcome decideFile(const Seen &seen, const std::optional<LockOwner> &owner, bool ofHere);
    // What each system tells (runlock_posix.cpp, runlock_qt.cpp): whether the
    // run of this machine that a lock names is shown to be alive; whether a
    // run of the owner of a file this user cannot read may be working on the
    // folder (naming that owner when it may).
    bool liveRunShown(const Seen &seen, const LockOwner &owner) const;
    bool ownerMayBeRunning(const Seen &seen);
    Outcome removeSeen(const Seen &seen);
    Outcome makeLock();
    void notTaken(int error, bool removing);

    QString m_folder;
    QString m_path;
#if defined(Q_OS_UNIX)
    int m_fd = -1;        // this run's lock file, while it holds it
#else
    std::unique_ptr<QLockFile> m_lock;
#endif
    State m_state = State::FolderNotWritable;
    QString m_otherMachine;
    QDateTime m_written;
    QString m_unreadableOwner;
    QString m_reason;
    bool m_removalFailed = false;
    Seen m_seen;          // what the driver is asked about
};

// The name of the data folder's lock file.
QString dataFolderLockName();

} // namespace vopal
