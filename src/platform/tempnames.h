#pragma once
// The names things have while the program makes them, and the lengths of
// names the writers take.
#include <QString>

namespace vopal {

// The name a file or folder has while the program makes it, beside its
// target, hidden as the system hides names (a leading dot), so that file
// browsers and listings of the driver's folders do not show it: "12.txt" is
// written as ".12.txt.vopal-tmp-1a2b3c04", a new folder "R15" is filled as
// ".R15.vopal-tmp-9e0f1a2b"; a name hidden already gets no second dot. The
// 8 hex digits are drawn at random for each name; a writer that finds its
// name taken draws another. Only a program killed while writing leaves one.
QString temporaryNameFor(const QString &name);
// True for a name temporaryNameFor makes, and for no other; also for those
// of earlier versions, which did not hide the temporaries of files
// ("12.txt.vopal-tmp-1a2b3c04").
bool isTemporaryName(const QString &name);
// What marks a name as temporaryNameFor's: the mark, then that many hex digits.
inline constexpr char kTemporaryMark[] = ".vopal-tmp-";
inline constexpr int kTemporaryDigits = 8;
// What temporaryNameFor adds after a name, in bytes (the dot that hides
// it comes before).
inline constexpr int kTemporarySuffixBytes = int(sizeof(kTemporaryMark)) - 1 + kTemporaryDigits;

// The name of the lock file inside a folder being filled (StagedFolder). It
// has the form of a temporary name, so that one left in a published folder
// by a program killed at that very moment is cleaned as a leftover.
QString stagedFolderLockName();

// The longest name of one file or folder, in bytes of the file system's
// encoding, that the usual file systems accept.
inline constexpr int kMaxNameBytes = 255;
// The bytes a name takes on the disk.
qsizetype nameBytes(const QString &name);
// True when a file of this name can be written: its temporary name, longer
// than the name itself, must fit the file system too. (A new folder made by
// StagedFolder may have any name the file system takes: its hidden name is
// shortened to fit.)
bool fitsWhileWritten(const QString &fileName);

} // namespace vopal
