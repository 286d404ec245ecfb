// The data folder's lock on Unix: the program makes, reads and removes its
// lock file itself, and holds flock on it while it runs. The lock gets its
// name only once whole, so that no start meets it half made. The starts of
// a folder take their turns at it under flock held on the folder's gate.
#include "diskio.h"
#include "filelock.h"
#include "paths.h"
#include "processes.h"
#include "runlock.h"
#include "runlock_p.h"
#include "seams.h"
#include "tempnames.h"

#include <QDir>
#include <QFile>
#include <QThread>

#include <cerrno>
#include <chrono>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>


namespace vopal {

namespace {

DataFolderLock::FileTime fileTime(const struct timespec &t)
{
    return {qint64(t.tv_sec), qint64(t.tv_nsec)};
}

bool writeAll(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        done += n;
    }
    return true;
}

// Moves what lies under a name, whatever it is this very moment, to a name
// drawn at random that nothing has. Where the file system has no rename
// that never replaces (a share), the name is looked at first: nothing else
// draws it.
int moveAside(const QByteArray &from, const QByteArray &to)
{
#if defined(Q_OS_LINUX)
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return -1;
#endif
    struct stat st {};
    if (::lstat(to.constData(), &st) == 0) {
        errno = EEXIST;
        return -1;
    }
    return ::rename(from.constData(), to.constData());
}

// Gives an entry moved aside its name back, never over what took that name
// meanwhile; where the file system cannot do so, the entry stays aside.
void putBack(const QByteArray &aside, const QByteArray &name)
{
#if defined(Q_OS_LINUX)
    if (::renameat2(AT_FDCWD, aside.constData(), AT_FDCWD, name.constData(), RENAME_NOREPLACE) == 0)
        return;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return;
#endif
    // A hard link of the entry itself fails on a name taken.
    if (::linkat(AT_FDCWD, aside.constData(), AT_FDCWD, name.constData(), 0) == 0)
        ::unlink(aside.constData());
}

// Gives the lock, made whole under a temporary name, the lock's name in one
// step that fails where the name is taken: a hard link (the temporary name
// goes afterwards), or, on a file system without links (a FAT drive), a
// rename that never replaces. 0 once named; else the error: EEXIST the name
// is taken, ENOENT the temporary is gone (a cleaning took it), ENOSYS neither
// step is offered here.
int nameOnce(const QByteArray &temporary, const QByteArray &name, int linkRefused)
{
    int error = linkRefused;
    if (error == 0) {
        if (::link(temporary.constData(), name.constData()) == 0)
            return 0;
        error = errno;
    }
    if (error != EPERM && error != EOPNOTSUPP && error != ENOSYS && error != EMLINK)
        return error;
#if defined(Q_OS_LINUX)
    if (::renameat2(AT_FDCWD, temporary.constData(), AT_FDCWD, name.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return errno;
#endif
    return ENOSYS;
}

// A lock file of this run, readable by every user who may read the folder
// whatever the rights this run gives its new files (a run started with
// umask 077): the starts of every user then ask the file system itself
// whether a run holds it, also where they are not shown the machine's
// processes or its list of locks. Where the file system gives no rights of
// its own (a FAT drive) it stays as it is.
void readableByAll(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) == 0)
        ::fchmod(fd, (st.st_mode & 07777) | S_IRUSR | S_IRGRP | S_IROTH);
}

// The folder's gate, opened for its lock: made where it is missing, open to
// every user who shares the folder whatever the rights this run gives its
// new files (a run started with umask 077), so that their starts take turns
// too; where it may not be written, opened for reading, on which flock
// works on this machine's disks. Never followed through a link, never
// waiting on a special file; -1 where there is no gate to lock.
int openGate(const QByteArray &path)
{
    constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | kFlags, 0666);
    if (fd >= 0) {
        ::fchmod(fd, 0666);
    } else if (errno == EEXIST) {
        fd = ::open(path.constData(), O_RDWR | kFlags);
        if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS))
            fd = ::open(path.constData(), O_RDONLY | kFlags);
    }
    struct stat st {};
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(fd);
        fd = -1;
    }
    return fd;
}

} // namespace

// This process's effective rights, as the system checks them.
bool folderWritable(const QString &folder)
{
    return ::faccessat(AT_FDCWD, QFile::encodeName(folder).constData(), W_OK | X_OK, AT_EACCESS) == 0;
}

DataFolderLock::DataFolderLock(const QString &dataFolder, WhileWaiting whileWaiting)
    : m_folder(dataFolder), m_path(joinPath(dataFolder, dataFolderLockName())),
      m_whileWaiting(std::move(whileWaiting))
{
    // The lock names the program's file; a user who may not see this run's
    // executable sees its name, which is the one it was started under (a
    // link of another name) until it is given the program's.
    showProgramName(thisProgram());
    take();
}

DataFolderLock::~DataFolderLock()
{
    leaveGate();
    if (m_fd < 0)
        return;
    // Only this run's own file goes, never one put in its place since; it
    // is held until then, so nothing takes its place meanwhile.
    if (isStillAt(m_fd, m_path))
        ::unlink(QFile::encodeName(m_path).constData());
    ::close(m_fd);
}

DataFolderLock::Seen DataFolderLock::look() const
{
    const QByteArray path = QFile::encodeName(m_path);
    Seen s;
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0) {
        if (errno != ENOENT) {
            s.kind = Seen::Kind::Unknown;
            s.error = errno;
        }
        return s;
    }
    s.device = st.st_dev;
    s.inode = st.st_ino;
    s.modified = fileTime(st.st_mtim);
    s.owner = st.st_uid;
    if (S_ISLNK(st.st_mode))
        s.kind = Seen::Kind::Link;
    else if (S_ISDIR(st.st_mode))
        s.kind = Seen::Kind::Folder;
    else if (!S_ISREG(st.st_mode))
        s.kind = Seen::Kind::Other;
    else
        s.kind = Seen::Kind::File;
    if (s.kind != Seen::Kind::File)
        return s;
    s.oversize = st.st_size > kMostLockBytes;
    // Never followed through a link, never waiting on a special file.
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // Gone or made a link meanwhile: looked at again; else this user may
        // not read it, and only the machine's list of locks tells whether a
        // run holds it.
        if (errno == ENOENT || errno == ELOOP)
            s.kind = Seen::Kind::Replaced;
        else if (errno == EACCES || errno == EPERM)
            listHolders(s);
        return s;
    }
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || opened.st_dev != st.st_dev || opened.st_ino != st.st_ino) {
        ::close(fd);
        s.kind = Seen::Kind::Replaced;
        return s;
    }
    // A run holds its lock of the file system for as long as it runs.
    const LockTry lock = tryLockDescriptor(fd, LockMode::Shared, m_path);
    s.lockKnown = lock != LockTry::NotOffered;
    s.held = lock == LockTry::HeldByAnother;
    s.readable = true;
    if (s.held)
        listHolders(s);
    if (!s.oversize) {
        // One byte more than a lock file holds tells one that is longer,
        // whatever its size said when it was looked at.
        // What could not be read may be a live run's lock: it cannot be told.
        const int refused = platformSeams().readFailure(m_path);
        const std::optional<QByteArray> bytes = refused == 0 ? readAtMost(fd, kMostLockBytes + 1) : std::nullopt;
        if (!bytes) {
            s.kind = Seen::Kind::Unknown;
            s.error = refused != 0 ? refused : errno;
            ::close(fd);
            return s;
        }
        s.bytes = *bytes;
        s.oversize = s.bytes.size() > kMostLockBytes;
        if (s.oversize)
            s.bytes.clear();
    }
    ::close(fd);
    return s;
}

void DataFolderLock::listHolders(Seen &seen) const
{
    const std::optional<QList<qint64>> holders = lockHolders(m_folder, seen.device, seen.inode);
    if (!holders)
        return;
    seen.holders = *holders;
    seen.holdersKnown = true;
    if (!seen.readable) {
        seen.lockKnown = true;
        seen.held = !holders->isEmpty();
    }
}

void DataFolderLock::takeRounds()
{
    m_heldLooks = 0;
    for (int round = 0; round < kRounds; ++round) {
        forgetWhatWasSeen();
        lookAtTheLock();
        if (decide(m_seen) == Outcome::Done) {
            if (m_state == State::Held)
                removeWhatTakeOversLeft();
            return;
        }
    }
    // Something keeps working on the lock's name: another program uses it now.
    m_state = State::InUse;
}

bool DataFolderLock::enterGate()
{
    const QString gate = joinPath(m_folder, dataFolderGateName());
    const int fd = openGate(QFile::encodeName(gate));
    if (fd < 0)
        return true;   // no gate to lock: the lock is taken as by earlier versions
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    Clock::time_point nextLook = start + std::chrono::milliseconds(kTurnSliceMs);
    bool waiting = false;
    for (;;) {
        const LockTry turn = tryLockDescriptor(fd, LockMode::Exclusive, gate);
        if (turn == LockTry::Taken) {
            m_gate = fd;
            return true;
        }
        if (turn == LockTry::NotOffered) {
            ::close(fd);
            return true;
        }
        if (!std::exchange(waiting, true))
            platformSeams().clearingLockName(m_path, PlatformSeams::LockNameStep::WaitingForTurn);
        const Clock::time_point now = Clock::now();
        if (m_whileWaiting)
            m_whileWaiting(std::chrono::duration_cast<std::chrono::milliseconds>(now - start));
        if (now >= nextLook) {
            // The start that has the turn may have taken the folder and be
            // finishing: its live run tells at once. Looked at only, never
            // acted on outside this start's turn.
            if (liveRunShown(look())) {
                ::close(fd);
                forgetWhatWasSeen();
                m_state = State::HeldByAnotherRun;
                return false;
            }
            // Who holds the gate, where the machine's list of locks tells:
            // other programs alone (a back-up tool) are named at once; past
            // the wait, a start of this program, or a holder not told.
            Seen gate;
            struct stat st {};
            if (::fstat(fd, &st) == 0) {
                gate.device = st.st_dev;
                gate.inode = st.st_ino;
                gate.readable = true;
                gate.held = true;
                listHolders(gate);
            }
            const Holders holders = holdersOf(gate);
            if (holders == Holders::OtherPrograms || now - start >= std::chrono::seconds(kTurnWaitSeconds)) {
                ::close(fd);
                forgetWhatWasSeen();
                if (!heldByAnotherProgram(gate))
                    m_state = holders == Holders::ThisProgram ? State::AnotherStartTaking : State::HeldByUnknown;
                m_gateHeld = true;
                return false;
            }
            nextLook = now + std::chrono::milliseconds(kTurnSliceMs);
        }
        QThread::msleep(kTurnPollMs);
    }
}

void DataFolderLock::leaveGate()
{
    if (m_gate < 0)
        return;
    ::close(m_gate);
    m_gate = -1;
}

// A run of this machine is told live by its process. Where the file system
// tells that no one holds the lock, the process of that number is another
// one now.
RunState DataFolderLock::runAsTheLockShows(const Seen &seen, const LockOwner &owner) const
{
    if (seen.lockKnown && !seen.held)
        return RunState::Over;
    return runState(owner, seen.modified.seconds);
}

bool DataFolderLock::ownerMayBeRunning(const Seen &seen)
{
    // A run of this machine shows as a process of this program of that
    // user; a run of another machine is seen only on a share.
    const std::optional<bool> runsHere = platformSeams().userRunsProgram(seen.owner, thisProgram());
    if (runsHere == false && !platformSeams().onNetworkShare(m_folder))
        return false;
    m_unreadableOwner = userName(seen.owner);
    return true;
}

DataFolderLock::Outcome DataFolderLock::removeSeen(const Seen &seen)
{
    const QByteArray path = QFile::encodeName(m_path);
    const auto same = [&seen](const struct stat &st) {
        return st.st_dev == seen.device && st.st_ino == seen.inode && fileTime(st.st_mtim) == seen.modified;
    };
    const auto removed = [this](int rc, int error) {
        if (rc == 0 || error == ENOENT)
            return Outcome::LookAgain;   // the next look makes this run's lock
        notTaken(error, Failed::Removing);
        return Outcome::Done;
    };
    struct stat st {};
    if (seen.kind == Seen::Kind::Folder) {
        // rmdir removes nothing but an empty folder, and no run makes one
        // under the lock's name: by that name it removes that folder or
        // nothing.
        if (::lstat(path.constData(), &st) != 0 || !same(st))
            return Outcome::LookAgain;
        platformSeams().clearingLockName(m_path, PlatformSeams::LockNameStep::Removing);
        const int rc = ::rmdir(path.constData());
        const int error = errno;
        if (rc != 0 && error == ENOTDIR)
            return Outcome::LookAgain;   // no folder any more: something else lies there now
        return removed(rc, error);
    }
    if (seen.kind == Seen::Kind::File && seen.readable) {
        // Open for writing where it may be, so that the exclusive lock is
        // given where record locks stand in for flock.
        int fd = ::open(path.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS))
            fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return Outcome::LookAgain;
        platformSeams().clearingLockName(m_path, PlatformSeams::LockNameStep::Opened);
        const LockTry lock = tryLockDescriptor(fd, LockMode::Exclusive, m_path);
        struct stat opened {};
        const bool still = ::fstat(fd, &opened) == 0 && same(opened) && isStillAt(fd, m_path);
        if (lock == LockTry::HeldByAnother && still) {
            // Held in common with the others who look at it: by a start
            // looking at it this very moment, or by another program reading
            // it (a back-up tool), which the machine's list tells.
            Seen held = seen;
            held.held = true;
            listHolders(held);
            ::close(fd);
            if (heldByAnotherProgram(held))
                return Outcome::Done;
            return heldAWhile(held, 20);
        }
        if (lock == LockTry::HeldByAnother || !still) {
            ::close(fd);
            if (lock == LockTry::HeldByAnother)
                QThread::msleep(20);
            return Outcome::LookAgain;
        }
        if (lock == LockTry::Taken) {
            // Held while it goes: a run removes a lock file only while it
            // holds it, so of two runs removing one lock the second never
            // removes the one the first has just made instead.
            platformSeams().clearingLockName(m_path, PlatformSeams::LockNameStep::Removing);
            const int rc = ::unlink(path.constData());
            const int error = errno;
            ::close(fd);
            return removed(rc, error);
        }
        ::close(fd);
    }
    // Known by its entry alone (a link, a special file, a file this user
    // cannot read or lock): it is moved aside under a temporary name first,
    // which moves whatever lies under the lock's name this very moment; it
    // goes only when that is what was looked at, else it is put back. In
    // this start's turn no other start of the folder makes a lock meanwhile;
    // where the gate cannot be locked, a start at that very moment may.
    const QByteArray aside = QFile::encodeName(joinPath(m_folder, temporaryNameFor(dataFolderLockName())));
    platformSeams().clearingLockName(m_path, PlatformSeams::LockNameStep::MovingAside);
    if (moveAside(path, aside) != 0) {
        const int error = errno;
        if (error == EEXIST)
            return Outcome::LookAgain;   // the temporary name drawn is taken
        return removed(-1, error);
    }
    if (::lstat(aside.constData(), &st) == 0 && same(st)) {
        platformSeams().clearingLockName(m_path, PlatformSeams::LockNameStep::Removing);
        const int rc = ::unlink(aside.constData());
        const int error = errno;
        if (rc != 0)
            putBack(aside, path);
        return removed(rc, error);
    }
    // Something else took the name meanwhile (the fresh lock of a start that
    // did not take its turn: an earlier version's, or one that found no
    // gate): back it goes, unless the name is taken again; then it stays
    // under the temporary name, which the cleaning of the data folder knows.
    platformSeams().clearingLockName(m_path, PlatformSeams::LockNameStep::PuttingBack);
    putBack(aside, path);
    return Outcome::LookAgain;
}

// Made whole before it is named: written and flushed under a temporary name,
// locked from the start, then given the lock's name in one step that fails
// where the name is taken. No start meets this run's lock empty, whatever
// holds up the writing (a busy share), and of two starts that make theirs
// at once one only names it.
DataFolderLock::Outcome DataFolderLock::makeLock()
{
    const QByteArray path = QFile::encodeName(m_path);
    QString temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temporary = joinPath(m_folder, temporaryNameFor(dataFolderLockName()));
        fd = ::open(QFile::encodeName(temporary).constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        const int error = errno;
        if (!folderWritable(m_folder)) {
            m_state = State::FolderNotWritable;
            return Outcome::Done;
        }
        notTaken(error, Failed::Making);
        return Outcome::Done;
    }
    readableByAll(fd);
    const QByteArray aside = QFile::encodeName(temporary);
    // Another run's cleaning may have claimed it between the making and the
    // lock: it is that cleaning's to remove.
    const LockTry lock = tryLockDescriptor(fd, LockMode::Exclusive, temporary);
    if (lock == LockTry::HeldByAnother || !isStillAt(fd, temporary)) {
        ::close(fd);
        return Outcome::LookAgain;
    }
    const auto dropTemporary = [&] {
        if (isStillAt(fd, temporary))
            ::unlink(aside.constData());
    };
    platformSeams().clearingLockName(m_path, PlatformSeams::LockNameStep::Writing);
    int error = 0;
    if (platformSeams().writeFails(m_path))
        error = ENOSPC;   // a full disk, as a test makes it
    else if (!writeAll(fd, lockFileContents()))
        error = errno;
    else if (::fdatasync(fd) != 0 && errno != EINVAL)
        error = errno;
    if (error != 0) {
        dropTemporary();
        ::close(fd);
        notTaken(error, Failed::Making);
        return Outcome::Done;
    }
    const int named = nameOnce(aside, path, platformSeams().linkRefusal(m_path));
    dropTemporary();
    if (named == ENOSYS) {
        // Neither a link nor a rename that never replaces: made under the
        // lock's name itself, as earlier versions make it.
        ::close(fd);
        return makeLockInPlace();
    }
    // The name taken meanwhile (another start's lock), or the temporary
    // taken away: what lies there now is looked at.
    if (named == EEXIST || named == ENOENT || (named == 0 && !isStillAt(fd, m_path))) {
        ::close(fd);
        return Outcome::LookAgain;
    }
    if (named != 0) {
        ::close(fd);
        if (!folderWritable(m_folder)) {
            m_state = State::FolderNotWritable;
            return Outcome::Done;
        }
        notTaken(named, Failed::Making);
        return Outcome::Done;
    }
    m_fd = fd;
    m_state = State::Held;
    return Outcome::Done;
}

// Where the file system can name nothing in one step that fails on a name
// taken, the lock is made under its name and written there, as earlier
// versions do: a start that meets it empty waits while it is being written.
DataFolderLock::Outcome DataFolderLock::makeLockInPlace()
{
    const QByteArray path = QFile::encodeName(m_path);
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        const int error = errno;
        if (error == EEXIST)
            return Outcome::LookAgain;
        if (!folderWritable(m_folder)) {
            m_state = State::FolderNotWritable;
            return Outcome::Done;
        }
        notTaken(error, Failed::Making);
        return Outcome::Done;
    }
    readableByAll(fd);
    // The lock of the file system is what tells the other runs that this one
    // is alive. A run looking at the new file holds its own for an instant;
    // where the file system gives none, the process named in the file tells.
    LockTry lock = tryLockDescriptor(fd, LockMode::Exclusive, m_path);
    for (int tries = 0; lock == LockTry::HeldByAnother && tries < 50; ++tries) {
        QThread::msleep(10);
        lock = tryLockDescriptor(fd, LockMode::Exclusive, m_path);
    }
    // Another start may have taken the new file away before it was locked
    // (a file naming no run, for all it could tell) and made its own: the
    // lock held must be on the file of that name.
    if (lock == LockTry::HeldByAnother || !isStillAt(fd, m_path)) {
        ::close(fd);
        return Outcome::LookAgain;
    }
    int error = 0;
    if (platformSeams().writeFails(m_path))
        error = ENOSPC;
    else if (!writeAll(fd, lockFileContents()))
        error = errno;
    if (error != 0) {
        // Removed only while it is still this run's, under its lock.
        if (isStillAt(fd, m_path))
            ::unlink(path.constData());
        ::close(fd);
        notTaken(error, Failed::Making);
        return Outcome::Done;
    }
    ::fdatasync(fd);
    m_fd = fd;
    m_state = State::Held;
    return Outcome::Done;
}

// What a start killed in its take-over left under the lock's temporary
// names: the entry it had moved aside (a link, a stale lock) or its own lock
// not yet named. Each goes where no run holds it: a link, which no run
// holds; a file whose lock of the file system this run takes, or, where the
// file system keeps none, one that names a run shown over or no run and is
// not being written; one this user may not read, where the machine's list
// of locks shows no one holding it. What a live run holds (its lock, moved
// aside for an instant by a start that puts it back; a start's lock being
// named) stays, and so does a file of another machine's run, and one this
// user may not read where that list cannot tell.
void DataFolderLock::removeWhatTakeOversLeft()
{
    const QString prefix = dataFolderLockName() + QLatin1String(kTemporaryMark);
    const QStringList names =
        QDir(m_folder).entryList({prefix + u'*'}, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        if (!isTemporaryName(name))
            continue;
        const QString entry = joinPath(m_folder, name);
        const QByteArray path = QFile::encodeName(entry);
        struct stat st {};
        if (::lstat(path.constData(), &st) != 0)
            continue;
        if (S_ISLNK(st.st_mode)) {
            platformSeams().removingLeftover(entry);
            ::unlink(path.constData());
            continue;
        }
        if (!S_ISREG(st.st_mode))
            continue;
        int fd = ::open(path.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS))
            fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0 && (errno == EACCES || errno == EPERM)) {
            // One this user may not read (another user's start, with umask
            // 077): it goes where the machine's list of locks shows that no
            // one holds it. Where nothing tells, it stays.
            const std::optional<QList<qint64>> holders = lockHolders(m_folder, st.st_dev, st.st_ino);
            struct stat now {};
            if (holders && holders->isEmpty() && ::lstat(path.constData(), &now) == 0 && now.st_dev == st.st_dev
                && now.st_ino == st.st_ino) {
                platformSeams().removingLeftover(entry);
                ::unlink(path.constData());
            }
            continue;
        }
        if (fd < 0)
            continue;
        const LockTry lock = tryLockDescriptor(fd, LockMode::Exclusive, entry);
        bool goes = lock == LockTry::Taken;
        if (lock == LockTry::NotOffered) {
            Seen seen;
            seen.kind = Seen::Kind::File;
            seen.readable = true;
            seen.modified = fileTime(st.st_mtim);
            const std::optional<QByteArray> bytes = readAtMost(fd, kMostLockBytes + 1);
            seen.oversize = !bytes || bytes->size() > kMostLockBytes;
            if (bytes && !seen.oversize)
                seen.bytes = *bytes;
            goes = bytes && notARunsLock(seen);
        }
        if (goes && isStillAt(fd, entry)) {
            platformSeams().removingLeftover(entry);
            ::unlink(path.constData());
        }
        ::close(fd);
    }
}

} // namespace vopal
