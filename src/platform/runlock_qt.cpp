// The data folder's lock where the system is not Unix: the lock file is
// QLockFile's, and QLockFile keeps it open for as long as the run lasts. The
// system does not let an open file be removed: that stands for the lock of
// the file system. A lock file that cannot be removed from a folder that can
// be written is held by a live run.
#include "paths.h"
#include "reasons.h"
#include "runlock.h"
#include "runlock_p.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <cerrno>

namespace vopal {

bool folderWritable(const QString &folder)
{
    return QFileInfo(folder).isWritable();
}

DataFolderLock::DataFolderLock(const QString &dataFolder, WhileWaiting whileWaiting)
    : m_folder(dataFolder), m_path(joinPath(dataFolder, dataFolderLockName())),
      m_lock(std::make_unique<QLockFile>(m_path)), m_whileWaiting(std::move(whileWaiting))
{
    // A lock left by a run of this machine that is over is taken over at
    // once, however young.
    m_lock->setStaleLockTime(0);
    take();
}

// QLockFile removes its own file, which no one could replace while it was open.
DataFolderLock::~DataFolderLock() = default;

DataFolderLock::Seen DataFolderLock::look() const
{
    Seen s;
    const QFileInfo info(m_path);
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
    if (modified.isValid()) {
        const qint64 ms = modified.toMSecsSinceEpoch();
        s.modified = {ms / 1000, (ms % 1000) * 1'000'000};
    }
    s.owner = info.ownerId();
    if (s.kind != Seen::Kind::File)
        return s;
    s.oversize = info.size() > kMostLockBytes;
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return s;   // unreadable: it names no run that can be read
    s.readable = true;
    if (!s.oversize) {
        // What could not be read may be a live run's lock: it cannot be told.
        QByteArray bytes(kMostLockBytes + 1, Qt::Uninitialized);
        const qint64 got = file.read(bytes.data(), bytes.size());
        if (got < 0) {
            s.kind = Seen::Kind::Unknown;
            s.error = EIO;
            return s;
        }
        bytes.truncate(got);
        s.bytes = bytes;
        s.oversize = s.bytes.size() > kMostLockBytes;
        if (s.oversize)
            s.bytes.clear();
    }
    return s;
}

// QLockFile stands alone here: its open file is what tells a live run.
bool DataFolderLock::enterGate()
{
    return true;
}

void DataFolderLock::leaveGate() {}

// No list of the file system's locks is asked here, and QLockFile leaves
// nothing under another name.
void DataFolderLock::listHolders(Seen &) const {}

void DataFolderLock::removeWhatTakeOversLeft() {}

void DataFolderLock::takeRounds()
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

DataFolderLock::Outcome DataFolderLock::makeLockInPlace()
{
    return makeLock();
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
    notTaken(m_lock->error() == QLockFile::PermissionError ? EACCES : EIO, Failed::Making);
    return Outcome::Done;
}

// takeRounds() asks QLockFile first, which takes over the lock of a run of this
// machine that is over: a lock of this machine still there is a live run's
// where the folder would have let its file go; elsewhere its process tells.
RunState DataFolderLock::runAsTheLockShows(const Seen &seen, const LockOwner &owner) const
{
    return folderWritable(m_folder) ? RunState::Live : runState(owner, seen.modified.seconds);
}

// The open file of a live run cannot be removed here: removing it tells.
bool DataFolderLock::ownerMayBeRunning(const Seen &)
{
    return false;
}

DataFolderLock::Outcome DataFolderLock::removeSeen(const Seen &seen)
{
    // Only what was looked at goes: what lies there now is looked at again.
    const Seen now = look();
    if (now.kind != seen.kind || now.modified != seen.modified || now.bytes != seen.bytes)
        return Outcome::LookAgain;
    if (seen.kind == Seen::Kind::Folder) {
        if (QDir().rmdir(m_path) || !QFileInfo::exists(m_path))
            return Outcome::LookAgain;
        notTaken(QDir(m_path).isEmpty() ? EACCES : ENOTEMPTY, Failed::Removing);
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
    m_failed = Failed::Removing;
    return Outcome::Done;
}

} // namespace vopal
