#include "runlock.h"
#include "paths.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>

#include <optional>

#if defined(Q_OS_UNIX)
#include <cerrno>
#include <csignal>
#include <unistd.h>
#endif

namespace vopal {

namespace {

// What a lock file says of the run that made it: QLockFile writes its
// process id, its program, the machine's name, id and boot id, one a line.
struct LockOwner {
    qint64 pid = 0;
    QString program;
    QString machine;
    QByteArray machineId;
    QByteArray bootId;
};

QByteArray lockFileBytes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.read(4096);
}

std::optional<LockOwner> lockOwner(const QByteArray &bytes)
{
    const QList<QByteArray> lines = bytes.split('\n');
    LockOwner o;
    bool ok = false;
    o.pid = lines.value(0).trimmed().toLongLong(&ok);
    if (!ok || o.pid <= 0)
        return std::nullopt;
    o.program = QString::fromUtf8(lines.value(1));
    o.machine = QString::fromUtf8(lines.value(2));
    o.machineId = lines.value(3);
    o.bootId = lines.value(4);
    return o;
}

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

} // namespace

QString dataFolderLockName()
{
    return QStringLiteral(".vopal.lock");
}

DataFolderLock::DataFolderLock(const QString &dataFolder)
    : m_folder(dataFolder), m_lock(std::make_unique<QLockFile>(joinPath(dataFolder, dataFolderLockName())))
{
    m_lock->setStaleLockTime(0);
    take();
}

void DataFolderLock::take()
{
    m_otherMachine.clear();
    m_written = QDateTime();
    m_seen.clear();
    if (m_lock->tryLock(0)) {
        m_state = State::Held;
        return;
    }
    if (m_lock->error() != QLockFile::LockFailedError) {
        m_state = State::NotLockable;
        return;
    }
    const QString path = m_lock->fileName();
    m_written = QFileInfo(path).lastModified();
    m_seen = lockFileBytes(path);
    const std::optional<LockOwner> owner = lockOwner(m_seen);
    // A run of this machine is told live or over by its process: QLockFile
    // takes over the lock of one that is over, unless the folder does not let
    // its file be removed.
    const bool writable = QFileInfo(m_folder).isWritable();
    if (owner && ofThisMachine(*owner) && (writable || stillRuns(*owner))) {
        m_state = State::HeldByAnotherRun;
        return;
    }
    // Neither a lock left by a run that is over nor one of another machine
    // can be taken over where nothing can be written.
    if (!writable) {
        m_state = State::NotLockable;
        return;
    }
    if (owner) {
        m_otherMachine = owner->machine;
        m_state = State::OwnerUnknown;
        return;
    }
    // A lock file that names no run: the run that made it was stopped before
    // it could write it (a power cut), or is writing it this very moment. Left
    // alone while it is that young. Dated in the future, its age says nothing
    // (the clock of the machine that wrote it, or of the share, is ahead).
    if (writtenInTheFuture()) {
        m_state = State::OwnerUnknown;
        return;
    }
    if (m_written.isValid() && m_written.secsTo(QDateTime::currentDateTime()) > 10 && m_lock->removeStaleLockFile()
        && m_lock->tryLock(0)) {
        m_state = State::Held;
        return;
    }
    m_state = State::HeldByAnotherRun;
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
    // started meanwhile) is looked at afresh.
    const QString path = m_lock->fileName();
    if (QFileInfo(path).lastModified() == m_written && lockFileBytes(path) == m_seen
        && !m_lock->removeStaleLockFile() && QFileInfo::exists(path)) {
        // The folder does not let its lock go: the folder cannot be changed.
        m_state = State::NotLockable;
        return m_state;
    }
    take();
    return m_state;
}

DataFolderLock::~DataFolderLock() = default;

} // namespace vopal
