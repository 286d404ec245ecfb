#include "runlock.h"
#include "paths.h"
#include "reasons.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QThread>

#include <cerrno>
#include <climits>
#include <optional>

#if defined(Q_OS_UNIX)
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QDir>
#include <QLockFile>
#endif

namespace vopal {

namespace {

// A lock file of this program holds five short lines; anything longer is
// something else, and is never read whole (it may be huge).
constexpr qint64 kMostLockBytes = 4096;
// A run writes its lock file at once after making it: one that names no run
// yet may be being written while it is this young.
constexpr qint64 kBeingWrittenNs = 2'000'000'000;
// Another run acting on the lock's name at the same time changes what is
// there: it is looked at again, this many times at most.
constexpr int kRounds = 200;

} // namespace

// What a lock file says of the run that made it: QLockFile's layout, its
// process id, its program, the machine's name, id and boot id, one a line.
// Runs of earlier versions wrote it with QLockFile, and understand this one.
struct LockOwner {
    qint64 pid = 0;
    QString program;
    QString machine;
    QByteArray machineId;
    QByteArray bootId;
};

namespace {


std::optional<LockOwner> lockOwner(const QByteArray &bytes)
{
    const QList<QByteArray> lines = bytes.split('\n');
    LockOwner o;
    bool ok = false;
    o.pid = lines.value(0).trimmed().toLongLong(&ok);
    if (!ok || o.pid <= 0 || o.pid > INT_MAX)
        return std::nullopt;
    o.program = QString::fromUtf8(lines.value(1));
    o.machine = QString::fromUtf8(lines.value(2));
    o.machineId = lines.value(3);
    o.bootId = lines.value(4);
    return o;
}

#if defined(Q_OS_UNIX)
QByteArray lockFileContents()
{
    return QByteArray::number(QCoreApplication::applicationPid()) + '\n'
        + QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8() + '\n'
        + QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n'
        + QSysInfo::bootUniqueId() + '\n';
}
#endif

// Whether a lock was made on this machine, told as QLockFile tells it: by
// the machine's id where both have one, by its name otherwise.
bool ofThisMachine(const LockOwner &o)
{
    const QByteArray here = QSysInfo::machineUniqueId();
    if (!o.machineId.isEmpty() && !here.isEmpty())
        return o.machineId == here;
    return o.machine.isEmpty() || o.machine == QSysInfo::machineHostName();
}

// Whether the run of this machine a lock names still runs: since the same
// boot, a process of its number running the same program. What cannot be
// told counts as running.
bool stillRuns(const LockOwner &o)
{
    if (!o.bootId.isEmpty() && o.bootId != QSysInfo::bootUniqueId())
        return false;
#if defined(Q_OS_UNIX)
    if (::kill(pid_t(o.pid), 0) != 0 && errno == ESRCH)
        return false;
#endif
#if defined(Q_OS_LINUX)
    QString exe = QFileInfo(QStringLiteral("/proc/%1/exe").arg(o.pid)).symLinkTarget();
    exe.remove(QStringLiteral(" (deleted)"));
    if (!exe.isEmpty() && !o.program.isEmpty() && QFileInfo(exe).fileName() != QFileInfo(o.program).fileName())
        return false;
#endif
    return true;
}

void pause(int ms)
{
    QThread::msleep(ms);
}

#if defined(Q_OS_UNIX)
qint64 nanoseconds(const struct timespec &t)
{
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

qint64 nowNs()
{
    struct timespec t {};
    ::clock_gettime(CLOCK_REALTIME, &t);
    return nanoseconds(t);
}

// Whether this process may make and remove entries in the folder (its
// effective rights, as the system checks them).
bool folderWritable(const QString &folder)
{
    return ::faccessat(AT_FDCWD, QFile::encodeName(folder).constData(), W_OK | X_OK, AT_EACCESS) == 0;
}

// Asks for a lock of the file system on an open file, without waiting: 0
// given, 1 held by another open of the file (a live process), -1 when the
// file system has none to give.
int tryFileLock(int fd, int how)
{
    int rc;
    do {
        rc = ::flock(fd, how | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0)
        return 0;
    return errno == EWOULDBLOCK ? 1 : -1;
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

#else
qint64 nowNs()
{
    return QDateTime::currentMSecsSinceEpoch() * 1'000'000;
}

bool folderWritable(const QString &folder)
{
    return QFileInfo(folder).isWritable();
}
#endif

} // namespace

QString dataFolderLockName()
{
    return QStringLiteral(".vopal.lock");
}

#if defined(Q_OS_UNIX)
DataFolderLock::DataFolderLock(const QString &dataFolder)
    : m_folder(dataFolder), m_path(joinPath(dataFolder, dataFolderLockName()))
{
    take();
}

DataFolderLock::~DataFolderLock()
{
    if (m_fd < 0)
        return;
    // Only this run's own file goes, never one put in its place since.
    struct stat mine {};
    struct stat there {};
    if (::fstat(m_fd, &mine) == 0 && ::lstat(QFile::encodeName(m_path).constData(), &there) == 0
        && mine.st_dev == there.st_dev && mine.st_ino == there.st_ino)
        ::unlink(QFile::encodeName(m_path).constData());
    ::close(m_fd);
}

DataFolderLock::Seen DataFolderLock::look(const QByteArray &path)
{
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
    s.modified = nanoseconds(st.st_mtim);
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
    if (fd < 0)
        return s;   // unreadable: it names no run that can be read
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || opened.st_dev != st.st_dev || opened.st_ino != st.st_ino) {
        ::close(fd);
        s.kind = Seen::Kind::Unknown;   // replaced meanwhile: looked at again
        return s;
    }
    // A run holds its lock of the file system for as long as it runs.
    const int lock = tryFileLock(fd, LOCK_SH);
    s.lockKnown = lock >= 0;
    s.held = lock == 1;
    s.readable = true;
    if (!s.oversize) {
        s.bytes.resize(kMostLockBytes + 1);
        qsizetype got = 0;
        while (got < s.bytes.size()) {
            const ssize_t n = ::read(fd, s.bytes.data() + got, size_t(s.bytes.size() - got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got += n;
        }
        s.bytes.truncate(got);
        s.oversize = got > kMostLockBytes;
        if (s.oversize)
            s.bytes.clear();
    }
    ::close(fd);
    return s;
}

void DataFolderLock::take()
{
    for (int round = 0; round < kRounds; ++round) {
        forgetWhatWasSeen();
        lookAtTheLock();
        if (decide(m_seen) == Outcome::Done)
            return;
    }
    // Something keeps working on the lock's name: another program uses it now.
    m_state = State::InUse;
}

DataFolderLock::Outcome DataFolderLock::decide(const Seen &seen)
{
    const std::optional<LockOwner> owner = seen.kind == Seen::Kind::File && !seen.oversize
        ? lockOwner(seen.bytes) : std::nullopt;
    const bool ofHere = owner && ofThisMachine(*owner);
    // A run of this machine is told live by its process. Where the file
    // system tells that no one holds the lock, the process of that number is
    // another one now.
    const bool provedFree = seen.lockKnown && !seen.held;
    if (ofHere && !provedFree && stillRuns(*owner)) {
        m_state = State::HeldByAnotherRun;
        return Outcome::Done;
    }
    // Where nothing can be written, nothing is taken over and no lock made.
    if (!folderWritable(m_folder)) {
        m_state = State::FolderNotWritable;
        return Outcome::Done;
    }
    switch (seen.kind) {
    case Seen::Kind::None:
        return makeLock();
    case Seen::Kind::Unknown:
        if (seen.error == 0)
            return Outcome::LookAgain;
        notTaken(seen.error, false);
        return Outcome::Done;
    case Seen::Kind::Link:     // never made by a run: removed, never followed
    case Seen::Kind::Folder:   // removed when empty, else named
    case Seen::Kind::Other:
        return removeSeen(seen);
    case Seen::Kind::File:
        break;
    }
    return decideFile(seen, owner, ofHere);
}

DataFolderLock::Outcome DataFolderLock::removeSeen(const Seen &seen)
{
    const QByteArray path = QFile::encodeName(m_path);
    const auto same = [&seen](const struct stat &st) {
        return st.st_dev == seen.device && st.st_ino == seen.inode && nanoseconds(st.st_mtim) == seen.modified;
    };
    const auto removed = [this](int rc, int error) {
        if (rc == 0 || error == ENOENT)
            return Outcome::LookAgain;   // the next look makes this run's lock
        notTaken(error, true);
        return Outcome::Done;
    };
    struct stat st {};
    if (seen.kind == Seen::Kind::File) {
        const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
            // Held while it goes, so that of two runs removing one lock the
            // second never removes the one the first has just made instead.
            int lock = tryFileLock(fd, LOCK_EX);
            if (lock < 0)
                lock = tryFileLock(fd, LOCK_SH);
            struct stat opened {};
            const bool still = lock != 1 && ::fstat(fd, &opened) == 0 && same(opened)
                && ::lstat(path.constData(), &st) == 0 && st.st_dev == opened.st_dev && st.st_ino == opened.st_ino;
            if (!still) {
                ::close(fd);
                if (lock == 1)
                    pause(20);
                return Outcome::LookAgain;
            }
            const int rc = ::unlink(path.constData());
            const int error = errno;
            ::close(fd);
            return removed(rc, error);
        }
    }
    // Known by its entry alone.
    if (::lstat(path.constData(), &st) != 0 || !same(st))
        return Outcome::LookAgain;
    const int rc = S_ISDIR(st.st_mode) ? ::rmdir(path.constData()) : ::unlink(path.constData());
    return removed(rc, errno);
}

DataFolderLock::Outcome DataFolderLock::makeLock()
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
        notTaken(error, false);
        return Outcome::Done;
    }
    // The lock of the file system is what tells the other runs that this one
    // is alive. A run looking at the new file holds its own for an instant;
    // where the file system gives none, the process named in the file tells.
    int lock = tryFileLock(fd, LOCK_EX);
    for (int tries = 0; lock == 1 && tries < 50; ++tries) {
        pause(10);
        lock = tryFileLock(fd, LOCK_EX);
    }
    if (lock == 1 || !writeAll(fd, lockFileContents())) {
        const int error = lock == 1 ? 0 : errno;
        ::unlink(path.constData());
        ::close(fd);
        if (error == 0)
            return Outcome::LookAgain;
        notTaken(error, false);
        return Outcome::Done;
    }
    ::fdatasync(fd);
    m_fd = fd;
    m_state = State::Held;
    return Outcome::Done;
}

void DataFolderLock::notTaken(int error, bool removing)
{
    m_state = State::NotTaken;
    m_reason = error == ENOSPC || error == EDQUOT ? diskFullText() : systemErrorText(error);
    m_removalFailed = removing;
}

#else
// Elsewhere the lock file is QLockFile's, and QLockFile keeps it open for as
// long as the run lasts. The system does not let an open file be removed:
// that stands for the lock of the file system. A lock file that cannot be
// removed from a folder that can be written is held by a live run.

DataFolderLock::DataFolderLock(const QString &dataFolder)
    : m_folder(dataFolder), m_path(joinPath(dataFolder, dataFolderLockName())),
      m_lock(std::make_unique<QLockFile>(m_path))
{
    // A lock left by a run of this machine that is over is taken over at
    // once, however young.
    m_lock->setStaleLockTime(0);
    take();
}

// QLockFile removes its own file, which no one could replace while it was open.
DataFolderLock::~DataFolderLock() = default;

DataFolderLock::Seen DataFolderLock::look(const QByteArray &path)
{
    Seen s;
    const QString name = QFile::decodeName(path);
    const QFileInfo info(name);
    if (info.isSymLink())
        s.kind = Seen::Kind::Link;
    else if (!info.exists())
        return s;
    else if (info.isDir())
        s.kind = Seen::Kind::Folder;
    else if (!info.isFile())
        s.kind = Seen::Kind::Other;
    else
        s.kind = Seen::Kind::File;
    const QDateTime modified = info.lastModified();
    if (modified.isValid())
        s.modified = modified.toMSecsSinceEpoch() * 1'000'000;
    if (s.kind != Seen::Kind::File)
        return s;
    s.oversize = info.size() > kMostLockBytes;
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return s;   // unreadable: it names no run that can be read
    s.readable = true;
    if (!s.oversize) {
        s.bytes = file.read(kMostLockBytes + 1);
        s.oversize = s.bytes.size() > kMostLockBytes;
        if (s.oversize)
            s.bytes.clear();
    }
    return s;
}

void DataFolderLock::take()
{
    for (int round = 0; round < kRounds; ++round) {
        forgetWhatWasSeen();
        if (makeLock() == Outcome::Done)
            return;
        lookAtTheLock();
        if (decide(m_seen) == Outcome::Done)
            return;
    }
    // Something keeps working on the lock's name: another program uses it now.
    m_state = State::InUse;
}

DataFolderLock::Outcome DataFolderLock::makeLock()
{
    if (m_lock->tryLock(0)) {
        m_state = State::Held;
        return Outcome::Done;
    }
    if (m_lock->error() == QLockFile::LockFailedError)
        return Outcome::LookAgain;   // something lies under the lock's name
    if (!folderWritable(m_folder)) {
        m_state = State::FolderNotWritable;
        return Outcome::Done;
    }
    // QLockFile tells only whether rights were missing.
    notTaken(m_lock->error() == QLockFile::PermissionError ? EACCES : EIO, false);
    return Outcome::Done;
}

DataFolderLock::Outcome DataFolderLock::decide(const Seen &seen)
{
    const std::optional<LockOwner> owner = seen.kind == Seen::Kind::File && !seen.oversize
        ? lockOwner(seen.bytes) : std::nullopt;
    const bool ofHere = owner && ofThisMachine(*owner);
    const bool writable = folderWritable(m_folder);
    // QLockFile has just taken over the lock of a run of this machine that
    // is over, unless the folder does not let its file go: the run lives.
    if (ofHere && (writable || stillRuns(*owner))) {
        m_state = State::HeldByAnotherRun;
        return Outcome::Done;
    }
    if (!writable) {
        m_state = State::FolderNotWritable;
        return Outcome::Done;
    }
    switch (seen.kind) {
    case Seen::Kind::None:      // gone meanwhile
    case Seen::Kind::Unknown:
        return Outcome::LookAgain;
    case Seen::Kind::Link:
    case Seen::Kind::Folder:
    case Seen::Kind::Other:
        return removeSeen(seen);
    case Seen::Kind::File:
        break;
    }
    return decideFile(seen, owner, ofHere);
}

DataFolderLock::Outcome DataFolderLock::removeSeen(const Seen &seen)
{
    // Only what was looked at goes: what lies there now is looked at again.
    const Seen now = look(QFile::encodeName(m_path));
    if (now.kind != seen.kind || now.modified != seen.modified || now.bytes != seen.bytes)
        return Outcome::LookAgain;
    if (seen.kind == Seen::Kind::Folder) {
        if (QDir().rmdir(m_path) || !QFileInfo::exists(m_path))
            return Outcome::LookAgain;
        notTaken(QDir(m_path).isEmpty() ? EACCES : ENOTEMPTY, true);
        return Outcome::Done;
    }
    QFile entry(m_path);
    if (entry.remove() || (!QFileInfo::exists(m_path) && !QFileInfo(m_path).isSymLink()))
        return Outcome::LookAgain;
    if (seen.kind == Seen::Kind::File && QFileInfo(m_path).isWritable()) {
        m_state = State::InUse;   // open in a live run
        return Outcome::Done;
    }
    m_state = State::NotTaken;
    m_reason = fileErrorText(entry);
    m_removalFailed = true;
    return Outcome::Done;
}

void DataFolderLock::notTaken(int error, bool removing)
{
    m_state = State::NotTaken;
    m_reason = error == ENOSPC ? diskFullText() : systemErrorText(error);
    m_removalFailed = removing;
}
#endif

void DataFolderLock::forgetWhatWasSeen()
{
    m_otherMachine.clear();
    m_reason.clear();
    m_removalFailed = false;
    m_seen = Seen();
    m_written = QDateTime();
}

void DataFolderLock::lookAtTheLock()
{
    m_seen = look(QFile::encodeName(m_path));
    m_written = m_seen.kind == Seen::Kind::None || m_seen.kind == Seen::Kind::Unknown
        ? QDateTime()
        : QDateTime::fromMSecsSinceEpoch(m_seen.modified / 1'000'000);
}

// A lock file that no live run of this machine is shown to hold.
DataFolderLock::Outcome DataFolderLock::decideFile(const Seen &seen, const std::optional<LockOwner> &owner,
                                                   bool ofHere)
{
    const bool namesNoRun = !owner;
    const qint64 age = nowNs() - seen.modified;
    // A run that made its file this very moment holds it, and names itself
    // at once.
    if (namesNoRun && !seen.oversize && age >= 0 && age < kBeingWrittenNs) {
        pause(50);
        return Outcome::LookAgain;
    }
    if (seen.held) {
        // A run this machine cannot see: of another machine on a share that
        // passes locks on, or one whose process this one is not shown.
        if (owner && !ofHere)
            m_otherMachine = owner->machine;
        m_state = State::InUse;
        return Outcome::Done;
    }
    if (owner && !ofHere) {
        m_otherMachine = owner->machine;
        m_state = State::OwnerUnknown;
        return Outcome::Done;
    }
    // Dated in the future, a file that names no run may be being written by a
    // run whose clock is ahead (of another machine, or of the share): its
    // age says nothing.
    if (namesNoRun && !seen.oversize && age < 0) {
        m_state = State::OwnerUnknown;
        return Outcome::Done;
    }
    // Left by a run of this machine that is over, or no lock of this
    // program (empty for good, unreadable, too long).
    return removeSeen(seen);
}

bool DataFolderLock::writtenInTheFuture() const
{
    return m_written.isValid() && m_written > QDateTime::currentDateTime();
}

DataFolderLock::State DataFolderLock::takeOver()
{
    if (m_state != State::OwnerUnknown)
        return m_state;
    // Only the lock the driver was told of goes: one written since (a run
    // started meanwhile) is looked at afresh, and one that a live run holds
    // now is not removed.
    const Seen told = m_seen;
    const Seen now = look(QFile::encodeName(m_path));
    const bool asTold = now.kind == told.kind && now.device == told.device && now.inode == told.inode
        && now.modified == told.modified && now.bytes == told.bytes;
    if (asTold && now.held) {
        m_state = State::InUse;
        return m_state;
    }
    if (asTold && removeSeen(now) == Outcome::Done)
        return m_state;
    take();
    return m_state;
}

} // namespace vopal
