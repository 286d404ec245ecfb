#include "runlock.h"
#include "paths.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QSysInfo>

#if defined(Q_OS_UNIX)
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
    if (m_lock->tryLock(0)) {
        m_state = State::Held;
        return;
    }
    if (m_lock->error() != QLockFile::LockFailedError) {
        m_state = State::NotLockable;
        return;
    }
    qint64 pid = 0;
    QString host;
    QString application;
    if (!m_lock->getLockInfo(&pid, &host, &application)) {
        // A lock file that names no run: the run that made it was stopped
        // before it could write it (a power cut), or is writing it this very
        // moment. Left alone while it is that young.
        const QString path = joinPath(dataFolder, dataFolderLockName());
        const QDateTime made = QFileInfo(path).lastModified();
        if (made.isValid() && made.secsTo(QDateTime::currentDateTime()) > 10 && m_lock->removeStaleLockFile()
            && m_lock->tryLock(0)) {
            m_state = State::Held;
            return;
        }
    }
    m_state = State::HeldByAnotherRun;
    if (!host.isEmpty() && host != QSysInfo::machineHostName())
        m_otherMachine = host;
}

DataFolderLock::~DataFolderLock() = default;

} // namespace vopal
