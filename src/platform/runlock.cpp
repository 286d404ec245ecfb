#include "runlock.h"
#include "paths.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>

namespace vopal {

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
