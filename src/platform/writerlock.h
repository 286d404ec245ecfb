#pragma once
// The rule between the writers and the cleaning of what killed runs left.
//
// The proof that a file or folder the program makes is still being written:
// the writer holds a lock on the file itself (a temporary) or on a file
// inside the folder (StagedFolder), for as long as it writes. Every process
// that sees the file sees its lock too, whatever its temporary folder or its
// machine (on a network share the system hands the lock on to the server),
// and the lock goes with its process, however that process ends.
//
// A writer claims a temporary by making it new (never taking one over),
// taking its lock and checking that the file it holds is still the one of
// that name: a cleaning may have removed it between the making and the lock
// and something else taken the name. A temporary it made and cannot use, it
// removes itself, whoever else would.
//
// The cleaning removes a temporary only while it holds its lock itself, and
// only when the file it locked is still the one of that name: what a live
// writer holds stays.
//
// Where the file system offers no lock (a network share without its lock
// service answers ENOLCK, some answer EOPNOTSUPP or EINVAL), the writers
// write as they did before these locks: the temporary, then the rename. The
// cleaning then cannot tell a live writer from a dead one, and removes only
// what was last written more than kUnlockedLeftoverAge ago. No live writer
// is that far behind: a save is written in well under a second, and a new
// folder's entries change with every file put into it. The age is long
// enough for the clocks of two machines sharing the folder to disagree by
// hours, and short enough that a leftover goes at the next day's start.
#include "filelock.h"

#include <QFile>
#include <QString>

#include <chrono>

namespace vopal {

struct WriteResult;

// How long the cleaning leaves a temporary where no lock can be taken.
inline constexpr std::chrono::hours kUnlockedLeftoverAge{24};

// A file of a temporary name beside its target, claimed as above, locked
// for as long as it is written. It goes when this object does, unless it
// took the target's name.
class HeldTemporary {
public:
    HeldTemporary() = default;
    ~HeldTemporary();
    HeldTemporary(const HeldTemporary &) = delete;
    HeldTemporary &operator=(const HeldTemporary &) = delete;

    // False, with the reason, when none can be made.
    bool create(const QString &target, WriteResult &r);
    QFile &file() { return m_file; }
    // Gives the file the target's name, its lock held up to then. False,
    // with the reason, when it cannot.
    bool commit(const QString &target, WriteResult &r);

private:
    QFile m_file;
    QString m_path;
    bool m_renamed = false;
};

// The lock file a new hidden folder gets first, before anything else goes
// in (StagedFolder), claimed as a temporary is. `Lost`: a cleaning came
// between the folder and its lock file; the folder is not the maker's to use.
enum class FolderLockMade { Held, Lost, Failed };
FolderLockMade makeFolderLock(const QString &folder, QFile &lock);

// The cleaning's claims: true when the temporary file, or the hidden folder
// (through its lock file), may be removed now, `lock` holding what makes it
// so until it is removed.
bool claimLeftoverFile(const QString &path, QFile &lock);
bool claimLeftoverFolder(const QString &folder, QFile &lock);

} // namespace vopal
