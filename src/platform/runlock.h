#pragma once
// Two copies of the program may run at once: on the same data (a second
// start), or from two installations that share a roster folder (the home
// folder of a fresh installation). Only one run works on one set of data: it
// holds the data folder's lock (QLockFile: a lock left by a process that no
// longer runs is told from a live one by its process id and machine). What
// a run is writing elsewhere is kept from the other runs' cleaning by the
// locks its writers hold on what they write (writerlock.h).
#include <QDateTime>
#include <QString>
#include <memory>

class QLockFile;

namespace vopal {

// The data folder kept to one run: taken at the start, before anything of
// the folder is read, cleaned or written, and held until the program ends. A
// lock left by a run of this machine that no longer runs is taken over; one
// whose run this machine cannot check is taken over only when the driver
// says so (takeOver).
class DataFolderLock {
public:
    enum class State {
        Held,               // this run has the folder to itself
        HeldByAnotherRun,   // a live run of this machine works on it: this one must not
        OwnerUnknown,       // the lock names a run this machine cannot check: of
                            // another machine, or dated in the future
        NotLockable         // no lock can be made there (a folder that cannot be written)
    };
    explicit DataFolderLock(const QString &dataFolder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock &) = delete;
    DataFolderLock &operator=(const DataFolderLock &) = delete;

    State state() const { return m_state; }
    QString folder() const { return m_folder; }
    // The machine the lock names, when it is not this one (a data folder on a
    // network share, or copied from another computer); empty otherwise.
    QString otherMachine() const { return m_otherMachine; }
    // When the lock file found was last written (invalid when none was found).
    QDateTime written() const { return m_written; }
    bool writtenInTheFuture() const;

    // For a lock whose run cannot be checked: removes it and takes the folder.
    // The state tells how it went: another run may have written its own lock
    // meanwhile (looked at afresh), or the folder may not let its file be
    // removed (NotLockable; a shared folder may let only its owner remove it).
    State takeOver();

private:
    void take();

    QString m_folder;
    std::unique_ptr<QLockFile> m_lock;
    State m_state = State::NotLockable;
    QString m_otherMachine;
    QDateTime m_written;
    QByteArray m_seen;   // the lock file found, as it was read
};

// The name of the data folder's lock file.
QString dataFolderLockName();

} // namespace vopal
