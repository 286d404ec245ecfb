#include "runlock.h"
#include "paths.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QSysInfo>

#include <optional>

#if defined(Q_OS_UNIX)
#include <cerrno>
#include <csignal>
#include <unistd.h>
#endif

namespace vopal {

namespace {

constexpr quint32 kRunNumbers = 0x1000000;   // six hex digits

// The folder of the run locks: one per user, in the temporary folder, which
// every installation of the user's sees. Empty when it cannot be used (made
// by another user, or a link): then no run can be told alive or over.
QString runLockFolder()
{
    // Asked once: the folder does not move while the program runs.
    static const QString folder = [] {
        QString name = QStringLiteral("vopal-runs");
#if defined(Q_OS_UNIX)
        name += u'-' + QString::number(::getuid());
#endif
        const QString path = QDir(QDir::tempPath()).filePath(name);
        if (!QFileInfo(path).exists() && QDir().mkdir(path))
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        const QFileInfo info(path);
        if (info.isSymLink() || !info.isDir())
            return QString();
#if defined(Q_OS_UNIX)
        if (info.ownerId() != ::getuid())
            return QString();
#endif
        return path;
    }();
    return folder;
}

QString runLockPath(const QString &folder, quint32 run)
{
    return QDir(folder).filePath(QStringLiteral("%1.lock").arg(run, 6, 16, QLatin1Char('0')));
}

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

std::unique_ptr<QLockFile> tryToTake(const QString &path)
{
    auto lock = std::make_unique<QLockFile>(path);
    // A run holds its lock however long it lasts: only a lock whose process
    // no longer runs is stale, never one that is merely old.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0))
        return lock;
    return nullptr;
}

struct ThisRun {
    quint32 number = 0;
    std::unique_ptr<QLockFile> lock;

    ThisRun()
    {
        const QString folder = runLockFolder();
        for (int attempt = 0; attempt < 16; ++attempt) {
            number = QRandomGenerator::global()->bounded(kRunNumbers);
            if (folder.isEmpty())
                return;
            lock = tryToTake(runLockPath(folder, number));
            if (lock)
                return;
        }
    }
};

} // namespace

quint32 thisRunNumber()
{
    // The run's own lock, held until the program ends.
    static const ThisRun run;
    return run.number;
}

FinishedRuns::FinishedRuns() = default;
FinishedRuns::~FinishedRuns() = default;

bool FinishedRuns::isOver(quint32 run)
{
    if (run == thisRunNumber())
        return false;
    const auto known = m_over.constFind(run);
    if (known != m_over.cend())
        return *known;
    bool over = false;
    const QString folder = runLockFolder();
    if (!folder.isEmpty()) {
        // Taken when no live process holds it: the run is over, and its number
        // stays with this object while what the run left goes.
        if (std::unique_ptr<QLockFile> lock = tryToTake(runLockPath(folder, run))) {
            over = true;
            m_taken.push_back(std::move(lock));
        }
    }
    m_over.insert(run, over);
    return over;
}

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
