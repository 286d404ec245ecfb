#pragma once
// The locks of the file system that the program holds on what it writes (its
// temporaries, the lock file inside a new folder) and on the data folder's
// lock file, and the one check that an open file is still the file of its
// name. Both are asked the same way by the writers, the cleaning and the
// data folder's lock.
#include <QString>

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
#endif

// Takes the exclusive lock of an open file without waiting. On Windows the
// open file stands for it (it can be neither removed nor renamed while it is
// open): Taken.
LockTry tryLockOpenFile(QFileDevice &file);

// isStillAt for an open file of Qt.
bool isStillAt(QFileDevice &file, const QString &path);

} // namespace vopal
