#pragma once
// The locks of the file system that the program holds on what it writes (its
// temporaries, the lock file inside a new folder) and on the data folder's
// lock file, and the one check that an open file is still the file of its
// name. Both are asked the same way by the writers, the cleaning and the
// data folder's lock.
#include <QList>
#include <QString>

#include <optional>

class QFileDevice;

namespace vopal {

enum class LockTry {
    Taken,          // held until the file is closed
    HeldByAnother,  // another open file, in any process (this one too), holds it
    NotOffered,     // the file system has no such lock (a share without its lock
                    // service answers ENOLCK, some answer EOPNOTSUPP or EINVAL)
};

enum class LockMode { Shared, Exclusive };

#if defined(Q_OS_UNIX)
// Asks for the lock of an open descriptor of the file `path` without
// waiting. flock, not fcntl: its lock belongs to the open file, so that two
// opens of one file in one process exclude each other too. The test seams
// may answer for the file system (PlatformSeams::lockRefusal). An exclusive
// lock asks for a descriptor open for writing where the system stands in
// for flock with record locks (network shares).
LockTry tryLockDescriptor(int fd, LockMode mode, const QString &path);

// True while the open descriptor is still the file named `path`: neither
// removed nor put in another's place since it was opened. A link of that
// name is not the file it names.
bool isStillAt(int fd, const QString &path);

// The processes that hold a lock of the file system (flock, or a record
// lock) on the file of that device and inode, in `folder`, as the machine
// lists the locks held on its own disks (Linux's /proc/locks, under the
// process table of the seams): every user may read that list, whatever the
// file's rights. A process is listed by its number (0 where the list does
// not show it). nullopt where the machine keeps no such list, where the
// folder lies on a network share (the locks of other machines are not in
// it), where this process is not shown the whole machine (wholeMachineShown:
// a namespace lists its own processes' locks only), or where the list does
// not show the lock this process takes on the
// folder itself to try it (a file system whose locks it lists under other
// numbers, or that refuses them): then the list proves nothing.
std::optional<QList<qint64>> lockHolders(const QString &folder, quint64 device, quint64 inode);
#endif

// Takes the exclusive lock of an open file without waiting. On Windows the
// open file stands for it (it can be neither removed nor renamed while it is
// open): Taken.
LockTry tryLockOpenFile(QFileDevice &file);

// isStillAt for an open file of Qt.
bool isStillAt(QFileDevice &file, const QString &path);

} // namespace vopal
