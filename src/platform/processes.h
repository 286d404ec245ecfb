#pragma once
// What this machine tells of its users and running processes, as any user
// may read it: a user's name, whether a process of a number runs a program
// of a name, when it started, and whether a user runs a program. A process
// of another user hides its executable from the others, not its name nor
// its start. Processes are read where the platform's seams say the machine
// shows them (PlatformSeams::processTable).
#include <QString>

#include <optional>

namespace vopal {

// The name of a user of this machine by number (the number where it has
// none); the user this process acts as.
QString userName(uint user);
uint thisUser();

// Whether the processes this process is shown, their numbers and the list
// of the locks they hold are the whole machine's: this process runs in the
// machine's first process namespace, and the process table is that
// namespace's. In any other (a sandbox, a container that shares the data
// folder) the table holds only the namespace's processes, under numbers of
// its own: what it tells of a process of a lock file, or of the processes
// of a user, proves nothing.
bool wholeMachineShown();

// Whether the process of that number runs the program of that name (a file
// name, told apart without regard to case: runs of earlier versions named
// the program by its title); nullopt where the machine does not tell.
std::optional<bool> processRunsProgram(qint64 pid, const QString &program);

// The name the process of that number shows every user (its program's
// first 15 bytes on Linux); nullopt where the machine does not tell.
std::optional<QString> processName(qint64 pid);

// Whether the process of that number has ended and waits for its parent to
// reap it (a zombie): it holds nothing and runs no more, though its number
// and its start are still shown. nullopt where the machine does not tell.
std::optional<bool> processEnded(qint64 pid);

// Gives this process the program's name (the file name it runs), which every
// user of the machine is shown, whatever name it was started under (a link
// of another name): its runs are known by it. To be called from the main
// thread: the system names the calling thread, and shows a process by its
// first.
void showProgramName(const QString &program);

// When the process of that number started, in clock ticks since the
// machine's boot (the same process keeps it, the next one of that number
// has a later one); nullopt where the machine does not tell.
std::optional<quint64> processStartTicks(qint64 pid);

// When the process of that number started, in seconds since the epoch by
// this machine's clock; nullopt where the machine does not tell.
std::optional<qint64> processStartSeconds(qint64 pid);

// Whether the process of that number runs the program of that name for the
// user (its effective user id); nullopt where the machine does not tell.
std::optional<bool> processRunsProgramFor(qint64 pid, uint user, const QString &program);

// Whether a process other than this one runs the program of that name for
// the user; nullopt where the machine does not tell (other users' processes
// hidden).
std::optional<bool> userRunsProgram(uint user, const QString &program);

} // namespace vopal
