#pragma once
// Two copies of the program may run at once: on the same data (a second
// start), or from two installations that share a roster folder (the home
// folder of a fresh installation). Only one run works on one set of data: it
// holds the data folder's lock (QLockFile: a lock left by a process that no
// longer runs is told from a live one by its process id and machine). What
// a run is writing elsewhere is kept from the other runs' cleaning by the
// locks its writers hold on what they write (writerlock.h).
#include <QString>
#include <memory>

class QLockFile;

namespace vopal {

// The data folder kept to one run: taken at the start, before anything of
// the folder is read, cleaned or written, and held until the program ends. A
// lock left by a run that was killed is taken over.
class DataFolderLock {
public:
    enum class State {
        Held,               // this run has the folder to itself
        HeldByAnotherRun,   // a live run works on it: this one must not
        NotLockable         // no lock can be made there (a folder that cannot be written)
    };
    explicit DataFolderLock(const QString &dataFolder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock &) = delete;
    DataFolderLock &operator=(const DataFolderLock &) = delete;

    State state() const { return m_state; }
    QString folder() const { return m_folder; }
    // For a folder held by another run: the machine it runs on, when it is
    // not this one (a data folder on a network share); empty otherwise.
    QString otherMachine() const { return m_otherMachine; }

private:
    QString m_folder;
    std::unique_ptr<QLockFile> m_lock;
    State m_state = State::NotLockable;
    QString m_otherMachine;
};

// The name of the data folder's lock file.
QString dataFolderLockName();

} // namespace vopal
