#pragma once
// What the data folder's lock shares between its systems (runlock.cpp,
// runlock_posix.cpp, runlock_qt.cpp): what a lock file says, and when its
// run still runs.
#include "runlock.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace vopal {

// A lock file of this program holds six short lines; anything longer is
// something else, and is never read whole (it may be huge).
inline constexpr qint64 kMostLockBytes = 4096;
// A run writes its lock file at once after making it: one that names no run
// yet may be being written while it is this young.
inline constexpr qint64 kBeingWrittenNs = 2'000'000'000;
// Another run acting on the lock's name at the same time changes what is
// there: it is looked at again, this many times at most.
inline constexpr int kRounds = 200;
// A start waiting for another's turn asks for the gate this often, and
// looks at the lock between whiles (the other start may have taken the
// folder and be finishing): at each slice, up to the longest wait.
inline constexpr int kTurnPollMs = 5;
inline constexpr int kTurnSliceMs = 2000;

// What a lock file says of the run that made it: QLockFile's layout, its
// process id, its program, the machine's name, id and boot id, one a line,
// then when its process started, in clock ticks since the boot. A run that
// is not shown the whole machine (in a process namespace of its own: a
// sandbox, a container sharing the folder) knows its process only by the
// namespace's number: it leaves its start out and says so on a seventh
// line, so that no start judges it by the machine's process of that number.
// Runs of earlier versions wrote the first five lines with QLockFile, and
// understand this one.
struct LockOwner {
    qint64 pid = 0;
    QString program;
    QString machine;
    QByteArray machineId;
    QByteArray bootId;
    std::optional<quint64> startTicks;
    bool ownNumbering = false;   // its process numbered by a namespace of its own
};
inline constexpr char kOwnNumberingLine[] = "own-pid-namespace";

std::optional<LockOwner> lockOwner(const QByteArray &bytes);
// What this run writes into its lock file.
QByteArray lockFileContents();

// The machine a lock names: this one, another, or none (a file that names a
// process and nothing else: whose process that is cannot be told).
enum class MachineOfLock { This, Other, Unnamed };
MachineOfLock machineOf(const LockOwner &o);

// Whether the run of this machine that a lock names is shown alive, shown
// over, or neither (the machine does not show enough of its process).
enum class RunState { Live, Over, CannotTell };
// `writtenSeconds`: when the lock file was last written.
RunState runState(const LockOwner &o, qint64 writtenSeconds);
// The program's file name, as this machine's processes show it.
QString thisProgram();
// Whether this run may make and remove entries in the folder (each system
// asks it its own way).
bool folderWritable(const QString &folder);

} // namespace vopal
