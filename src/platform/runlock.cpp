// What a found lock file means, on every system.
#include "runlock.h"
#include "processes.h"
#include "reasons.h"
#include "runlock_p.h"
#include "seams.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QList>
#include <QScopeGuard>
#include <QSysInfo>
#include <QThread>

#include <cerrno>
#include <chrono>
#include <climits>

#if defined(Q_OS_UNIX)
#include <csignal>
#endif

namespace vopal {

namespace {

// A process started this long after its lock was last written cannot have
// written it. The margin covers a file time taken by another clock (a
// share's server) or rounded (to 2 s on FAT); it is used only for locks
// that do not say when their process started (earlier versions').
constexpr qint64 kClockMarginSeconds = 60;

// Beyond this a date says only "long ago" or "in the future": about 35,000
// years either way, far inside what the arithmetic of nanoseconds holds.
constexpr qint64 kFarSeconds = qint64(1) << 40;

qint64 boundedSeconds(qint64 seconds)
{
    return qBound(-kFarSeconds, seconds, kFarSeconds);
}

// How long ago a file was last written, in nanoseconds (below 0: in the
// future), without overflow however far its date.
qint64 ageInNanoseconds(const DataFolderLock::FileTime &modified)
{
    const qint64 nowNs = std::chrono::duration_cast<std::chrono::nanoseconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
    constexpr qint64 kCenturies = qint64(1) << 32;   // seconds: more than 100 years
    const qint64 seconds =
        qBound(-kCenturies, nowNs / 1'000'000'000 - boundedSeconds(modified.seconds), kCenturies);
    return seconds * 1'000'000'000 + (nowNs % 1'000'000'000 - modified.nanoseconds);
}

} // namespace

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
    const quint64 ticks = lines.value(5).trimmed().toULongLong(&ok);
    if (ok)
        o.startTicks = ticks;
    o.ownNumbering = lines.value(6).trimmed() == kOwnNumberingLine;
    return o;
}

QString thisProgram()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

QByteArray lockFileContents()
{
    const qint64 pid = QCoreApplication::applicationPid();
    QByteArray bytes = QByteArray::number(pid) + '\n' + thisProgram().toUtf8() + '\n'
        + QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n'
        + QSysInfo::bootUniqueId() + '\n';
    if (!wholeMachineShown())
        return bytes + '\n' + kOwnNumberingLine + '\n';
    if (const std::optional<quint64> started = processStartTicks(pid))
        bytes += QByteArray::number(*started) + '\n';
    return bytes;
}

// Told as QLockFile tells it: by the machine's id where both have one, by
// its name otherwise. A lock that names neither names no machine: the
// process of its number may be one of any machine that shares the folder.
MachineOfLock machineOf(const LockOwner &o)
{
    const QByteArray here = QSysInfo::machineUniqueId();
    if (!o.machineId.isEmpty() && !here.isEmpty())
        return o.machineId == here ? MachineOfLock::This : MachineOfLock::Other;
    if (o.machine.isEmpty())
        return MachineOfLock::Unnamed;
    return o.machine == QSysInfo::machineHostName() ? MachineOfLock::This : MachineOfLock::Other;
}

// Alive: since the same boot, the very process that made the lock, known by
// its number and its start whatever name it was started under; for a lock
// that does not say when its run started, a process of its number that runs
// this program (its executable where this user may see it, else its name,
// which any user may read) and started no later than the lock was written.
// Over: another boot, no process of that number, one that has ended (a
// zombie), another start, another program. Where the machine hides what
// would tell (the processes of other users, their start), neither; nor
// where the lock's number and this start's are not of one numbering: the
// lock's run, or this start, in a process namespace of its own.
RunState runState(const LockOwner &o, qint64 writtenSeconds)
{
    const bool sameBoot = !o.bootId.isEmpty() && o.bootId == QSysInfo::bootUniqueId();
    if (!o.bootId.isEmpty() && !sameBoot)
        return RunState::Over;
    if (o.ownNumbering || !wholeMachineShown())
        return RunState::CannotTell;
#if defined(Q_OS_UNIX)
    if (::kill(pid_t(o.pid), 0) != 0 && errno == ESRCH)
        return RunState::Over;
#endif
    if (processEnded(o.pid) == true)
        return RunState::Over;
    if (o.startTicks && sameBoot) {
        if (const std::optional<quint64> started = processStartTicks(o.pid))
            return *started == *o.startTicks ? RunState::Live : RunState::Over;
    }
    const std::optional<bool> runsProgram = processRunsProgram(o.pid, o.program);
    if (runsProgram == false)
        return RunState::Over;
    std::optional<bool> startedThen;
    if (!o.startTicks) {
        if (const std::optional<qint64> started = processStartSeconds(o.pid))
            startedThen = *started <= boundedSeconds(writtenSeconds) + kClockMarginSeconds;
    }
    if (startedThen == false)
        return RunState::Over;
    return runsProgram == true && startedThen == true ? RunState::Live : RunState::CannotTell;
}

QString dataFolderLockName()
{
    return QStringLiteral(".vopal.lock");
}

QString dataFolderGateName()
{
    return QStringLiteral(".vopal.gate");
}

bool DataFolderLock::Seen::sameAs(const Seen &other) const
{
    return kind == other.kind && device == other.device && inode == other.inode && modified == other.modified
        && owner == other.owner && bytes == other.bytes;
}

void DataFolderLock::forgetWhatWasSeen()
{
    m_otherMachine.clear();
    m_unreadableOwner.clear();
    m_reason.clear();
    m_failed = Failed::Making;
    m_onNetworkShare = false;
    m_untold = Untold::NoMachine;
    m_holdingProgram.clear();
    m_gateHeld = false;
    m_seen = Seen();
    m_written = QDateTime();
}

void DataFolderLock::take()
{
    if (!enterGate())
        return;
    takeRounds();
    leaveGate();
}

void DataFolderLock::lookAtTheLock()
{
    m_seen = look();
    if (m_seen.kind == Seen::Kind::None || m_seen.kind == Seen::Kind::Replaced || m_seen.kind == Seen::Kind::Unknown) {
        m_written = QDateTime();
        return;
    }
    m_written = QDateTime::fromSecsSinceEpoch(boundedSeconds(m_seen.modified.seconds))
                    .addMSecs(m_seen.modified.nanoseconds / 1'000'000);
}

std::optional<LockOwner> DataFolderLock::ownerOf(const Seen &seen)
{
    if (seen.kind != Seen::Kind::File || !seen.readable || seen.oversize)
        return std::nullopt;
    return lockOwner(seen.bytes);
}

bool DataFolderLock::liveRunShown(const Seen &seen) const
{
    const std::optional<LockOwner> owner = ownerOf(seen);
    return owner && machineOf(*owner) == MachineOfLock::This && runAsTheLockShows(seen, *owner) == RunState::Live;
}

DataFolderLock::Outcome DataFolderLock::decide(const Seen &seen)
{
    const std::optional<LockOwner> owner = ownerOf(seen);
    const MachineOfLock machine = owner ? machineOf(*owner) : MachineOfLock::Unnamed;
    // Only a run of this machine can be shown alive or over from here.
    const RunState run = machine == MachineOfLock::This ? runAsTheLockShows(seen, *owner) : RunState::CannotTell;
    if (machine == MachineOfLock::This && run == RunState::Live) {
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
    case Seen::Kind::Replaced:
        return Outcome::LookAgain;
    case Seen::Kind::Unknown:
        // What cannot be looked at or read may be a live run's lock: it is
        // never removed on that ground.
        notTaken(seen.error, Failed::Looking);
        return Outcome::Done;
    case Seen::Kind::Link:     // never made by a run: removed, never followed
    case Seen::Kind::Folder:   // removed when empty, else named
    case Seen::Kind::Other:
        return removeSeen(seen);
    case Seen::Kind::File:
        break;
    }
    return decideFile(seen, owner, machine, run);
}

// A lock file that no live run of this machine is shown to hold.
DataFolderLock::Outcome DataFolderLock::decideFile(const Seen &seen, const std::optional<LockOwner> &owner,
                                                   MachineOfLock machine, RunState run)
{
    const bool namesNoRun = !owner;
    const qint64 age = ageInNanoseconds(seen.modified);
    // An earlier version's run that made its file this very moment holds it,
    // and names itself at once (this version names a lock only once whole).
    if (namesNoRun && !seen.oversize && age >= 0 && age < kBeingWrittenNs) {
        QThread::msleep(50);
        return Outcome::LookAgain;
    }
    if (seen.held) {
        if (heldByAnotherProgram(seen))
            return Outcome::Done;
        // The lock of a run of this machine that is over is held only by a
        // start that is removing it (an earlier version's, or one that found
        // no gate), and then for an instant, or by another program.
        if (machine == MachineOfLock::This && run == RunState::Over)
            return heldAWhile(seen, 30);
        // A lock this user cannot read, held by a run of this program (one of
        // another user: the superuser's, started with umask 077): a run holds
        // its lock for as long as it lives, a start removing a lock for an
        // instant, and only in its turn at the gate, which is this start's.
        if (!seen.readable && holdersOf(seen) == Holders::ThisProgram) {
            m_state = State::HeldByAnotherRun;
            return Outcome::Done;
        }
        // A lock naming this machine, held by a process of it that this
        // start is not shown (other users' processes hidden, or this start
        // in a process namespace of its own): a run holds its lock for as
        // long as it lives, a start removing a lock for an instant, and only
        // in its turn at the gate, which is this start's.
        if (machine == MachineOfLock::This) {
            m_state = State::HeldByAnotherRun;
            return Outcome::Done;
        }
        // A run this machine cannot see: of another machine on a share that
        // passes locks on, or one that names no machine.
        if (machine == MachineOfLock::Other)
            m_otherMachine = owner->machine;
        m_state = State::InUse;
        return Outcome::Done;
    }
    // A lock that this user cannot read and that no one holds, where the
    // machine lists every lock held on this disk: no run holds it, and it
    // goes as a run's that is over.
    if (!seen.readable && seen.lockKnown)
        return removeSeen(seen);
    if (machine == MachineOfLock::Other) {
        m_otherMachine = owner->machine;
        m_state = State::OfAnotherMachine;
        return Outcome::Done;
    }
    // A file this user cannot read names its run to its owner only: it is
    // no lock of this program only where no run of that owner can be at work.
    if (!seen.readable && ownerMayBeRunning(seen)) {
        m_state = State::UnreadableOwnerMayRun;
        return Outcome::Done;
    }
    // Where the file system keeps no locks, nothing proves the lock free:
    // a run whose machine is not named, whose process runs here but is not
    // shown to be that run, or whose number is not of this start's
    // numbering, may be at work.
    if (owner && !seen.lockKnown && (machine == MachineOfLock::Unnamed || run == RunState::CannotTell)) {
        if (machine == MachineOfLock::Unnamed)
            m_untold = Untold::NoMachine;
        else if (!wholeMachineShown())
            m_untold = Untold::StartSandboxed;
        else if (owner->ownNumbering)
            m_untold = Untold::RunSandboxed;
        else
            m_untold = Untold::ProcessNotShown;
        m_state = State::MayStillRun;
        return Outcome::Done;
    }
    // Dated in the future, a file that names no run may be being written by a
    // run whose clock is ahead (of another machine, or of the share), or by
    // one of this machine whose clock was set back since: its age says
    // nothing.
    if (namesNoRun && !seen.oversize && age < 0) {
        m_onNetworkShare = platformSeams().onNetworkShare(m_folder);
        m_state = State::DatedInTheFuture;
        return Outcome::Done;
    }
    // Left by a run of this machine that is over, or no lock of this
    // program (empty for good, too long, unreadable and its owner's runs
    // over), or one whose lock the file system shows free.
    return removeSeen(seen);
}

void DataFolderLock::notTaken(int error, Failed what)
{
    m_state = State::NotTaken;
    m_reason = writeErrorText(error);
    m_failed = what;
}

bool DataFolderLock::writtenInTheFuture() const
{
    return m_written.isValid() && m_written > QDateTime::currentDateTime();
}

DataFolderLock::Holders DataFolderLock::holdersOf(const Seen &seen) const
{
    if (!seen.holdersKnown || seen.holders.isEmpty())
        return Holders::Untold;
    const QString program = thisProgram();
    bool untold = false;
    for (const qint64 pid : seen.holders) {
        const std::optional<bool> runsThis = processRunsProgram(pid, program);
        if (runsThis == true)
            return Holders::ThisProgram;
        untold = untold || !runsThis;
    }
    return untold ? Holders::Untold : Holders::OtherPrograms;
}

bool DataFolderLock::heldByAnotherProgram(const Seen &seen)
{
    if (holdersOf(seen) != Holders::OtherPrograms)
        return false;
    m_holdingProgram = processName(seen.holders.value(0)).value_or(QString());
    m_state = State::HeldByAnotherProgram;
    return true;
}

DataFolderLock::Outcome DataFolderLock::heldAWhile(const Seen &seen, int pauseMs)
{
    // Far longer than a start removing a lock holds it.
    constexpr int kHeldLooks = 50;
    if (++m_heldLooks < kHeldLooks) {
        QThread::msleep(pauseMs);
        return Outcome::LookAgain;
    }
    m_state = holdersOf(seen) == Holders::ThisProgram ? State::AnotherStartTaking : State::HeldByUnknown;
    return Outcome::Done;
}

bool DataFolderLock::notARunsLock(const Seen &seen)
{
    if (const std::optional<LockOwner> owner = ownerOf(seen))
        return machineOf(*owner) == MachineOfLock::This
            && runState(*owner, seen.modified.seconds) == RunState::Over;
    return seen.oversize || ageInNanoseconds(seen.modified) >= kBeingWrittenNs;
}

bool DataFolderLock::asksTheDriver(State state)
{
    return state == State::OfAnotherMachine || state == State::DatedInTheFuture
        || state == State::UnreadableOwnerMayRun || state == State::MayStillRun;
}

DataFolderLock::State DataFolderLock::takeOver()
{
    if (!asksTheDriver(m_state))
        return m_state;
    // In this start's turn: no other start removes or makes a lock meanwhile.
    const Seen told = m_seen;
    if (!enterGate())
        return m_state;
    const auto leave = qScopeGuard([this] { leaveGate(); });
    // Only the lock the driver was told of goes: one written since (a run
    // started meanwhile) is looked at afresh, and one that a live run holds
    // now is not removed.
    const Seen now = look();
    const bool asTold = now.sameAs(told);
    m_heldLooks = 0;
    if (asTold && now.held) {
        // Held this very moment: by whom is said as a start says it (a live
        // run, another program, a run this machine cannot see).
        m_seen = now;
        if (decide(now) == Outcome::Done)
            return m_state;
    } else if (asTold && removeSeen(now) == Outcome::Done) {
        return m_state;
    }
    takeRounds();
    return m_state;
}

} // namespace vopal
