#pragma once
// The start's dialogue over the data folder's lock: what it tells the driver
// of each lock found, what it asks, and the run's lock it gives.
#include "platform/runlock.h"
#include <QString>

#include <memory>

class QDateTime;

namespace vopal {

// The message of a second start on data a live run of this machine works on:
// it names the data folder.
QString alreadyRunningTitle();
QString alreadyRunningText(const QString &dataFolder);

// The question asked where the data folder's lock names a run of another
// machine, which this machine cannot check: it names the machine, when the
// lock was written and the folder, and asks whether to start all the same.
QString lockedElsewhereTitle();
QString lockedElsewhereText(const QString &dataFolder, const QString &otherMachine, const QDateTime &written,
                            bool inTheFuture);

// The question asked where the data folder's lock names no run yet and is
// dated in the future: it names the file, when it is dated and the folder,
// says what may be so (a clock that is wrong; on a network share, a run of
// another machine whose clock is ahead writing it) and asks whether to start
// all the same.
QString lockDatedAheadTitle(bool onNetworkShare);
QString lockDatedAheadText(const QString &dataFolder, const QString &lockFile, const QDateTime &written,
                           bool onNetworkShare);

// The question asked where the folder's file system keeps no locks and the
// lock names a run that this machine can show neither alive nor over: it
// names the folder, the file and when it was written, says why the run
// cannot be told, and asks whether to start all the same.
QString lockMayStillRunTitle();
QString lockMayStillRunText(const QString &dataFolder, const QString &lockFile, const QDateTime &written,
                            DataFolderLock::Untold why);

// The message of a start that waited for another start of the same data
// folder, which has not finished taking it (frozen, or held): it names the
// folder and says what to do; the start ends.
QString anotherStartTakingTitle();
QString anotherStartTakingText(const QString &dataFolder);

// The question asked where the data folder's lock is a file that this user
// cannot read while a run of the user it belongs to may be working (one of
// this machine, or of another on a share), under lockMayStillRunTitle(): it
// names that user, the file, when it was written and the folder, and asks
// whether to start all the same.
QString lockUnreadableText(const QString &dataFolder, const QString &lockFile, const QString &owner,
                           const QDateTime &written);

// The message of a start on a data folder that cannot be written: the
// program goes on, but the driver's settings cannot be kept.
QString dataFolderReadOnlyTitle();
QString dataFolderReadOnlyText(const QString &dataFolder);

// The message of a start on data whose lock file a run that this machine
// cannot see holds this very moment (another machine's, on a share that
// passes locks on): it names the folder, the machine where the lock names
// one, and the file; the start ends.
QString lockInUseTitle();
QString lockInUseText(const QString &dataFolder, const QString &otherMachine, const QString &lockFile);

// The message of a start on data whose lock file another program than this
// one holds this very moment (a back-up tool): it names the folder, the file
// and, where the machine tells, the program; the start ends.
QString lockHeldByAnotherProgramTitle();
QString lockHeldByAnotherProgramText(const QString &dataFolder, const QString &lockFile, const QString &program);
// The message of a start on data whose lock file is held this very moment,
// though no run of it is at work, by a process the machine does not tell
// (another start of Vopal, or another program): it names the folder and the
// file and says what to do; the start ends.
QString lockHeldTitle();
QString lockHeldText(const QString &dataFolder, const QString &lockFile);

// The message of a start that cannot take its turn at the folder's gate: the
// gate held by another program (named where the machine tells), or past the
// wait by a process the machine does not tell (another start of Vopal, or
// another program). It names the folder and the gate and says what to do;
// the start ends.
QString gateHeldTitle();
QString gateHeldByAnotherProgramText(const QString &dataFolder, const QString &gateFile, const QString &program);
QString gateHeldText(const QString &dataFolder, const QString &gateFile);

// What the start's window says while the start waits for another start of
// the same data folder to take it.
QString waitingForAnotherStartText();

// The question asked where the data folder can be written but its lock
// cannot be taken: it names the file, what failed, the system's reason and
// what the driver can do, says what a start without the lock risks and asks
// whether to start all the same.
QString lockNotTakenTitle();
QString lockNotTakenText(const QString &dataFolder, const QString &lockFile, const QString &reason,
                         DataFolderLock::Failed failed);

// Takes the data folder for a run, asking the driver where the lock found
// cannot be judged from here and telling what each other state means; the
// lock to keep for the run (which may hold nothing: a folder that cannot be
// written, or a start without the lock that the driver chose), or none when
// the program must end. `whileWaiting` is told while the start waits for
// another start's turn.
std::unique_ptr<DataFolderLock> takeDataFolder(const QString &dataFolder,
                                               DataFolderLock::WhileWaiting whileWaiting = {});

} // namespace vopal
