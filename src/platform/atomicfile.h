#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

class QFile;

namespace vopal {

// Result of a write: ok, or the reason it failed (for the message shown to the driver).
struct WriteResult {
    bool ok = false;
    QString error;
    // The file or folder being written was removed meanwhile, by another
    // program or by hand: neither the disk nor the name is at fault.
    bool removed = false;
    explicit operator bool() const { return ok; }
};

// Replaces the file with the given bytes in one step: a temporary file beside
// the target is written, flushed and renamed over it. On any failure the old
// file is left exactly as it was. The folder is never created.
WriteResult writeFileAtomic(const QString &path, const QByteArray &bytes);

// The name a file or folder has while the program makes it, beside its
// target: "12.txt" is written as "12.txt.vopal-tmp-1a2b3c04"; a new folder
// "R15" is filled as the hidden ".R15.vopal-tmp-9e0f1a2b". The 8 hex digits
// are drawn at random for each name; a writer that finds its name taken
// draws another. Only a program killed while writing leaves one.
QString temporaryNameFor(const QString &name);
// True for a name temporaryNameFor makes, and for no other.
bool isTemporaryName(const QString &name);

// The longest name of one file or folder, in bytes of the file system's
// encoding, that the usual file systems accept.
inline constexpr int kMaxNameBytes = 255;
// The bytes a name takes on the disk.
qsizetype nameBytes(const QString &name);
// True when a file of this name can be written: its temporary name, longer
// than the name itself, must fit the file system too.
bool fitsWhileWritten(const QString &fileName);
// The longest name a new folder made by StagedFolder may have: any name the
// file system takes, since its hidden name is shortened to fit.
int maxStagedFolderNameBytes();

// Removes from `folder` (not from its sub-folders) what writes and new
// folders cut short by a killed program left there: the files and the
// hidden folders whose names temporaryNameFor makes, and only those whose
// writer's lock it can take itself (writerlock.h), holding it while it
// removes them: what a live writer, of this run or of another copy of the
// program, is writing stays. Temporaries of earlier versions, which hold no
// lock, go. Nothing else goes (a link of that name, an entry of another
// user's are left too). Returns how many entries went.
int removeLeftovers(const QString &folder);

// A new folder made whole before it gets its name: its files go into a
// temporary folder beside it (same parent, so that giving the name is one
// rename), are flushed to the disk (at once where the system can), and only
// then does the folder take its name. A folder that is never published leaves
// nothing behind. While it is filled, a lock file made inside it before
// anything else is held locked (writerlock.h): the proof for every cleaning
// that a live run fills it.
class StagedFolder {
public:
    // Creates the temporary folder; ok() says whether that worked.
    explicit StagedFolder(const QString &target);
    ~StagedFolder();
    StagedFolder(const StagedFolder &) = delete;
    StagedFolder &operator=(const StagedFolder &) = delete;

    bool ok() const { return !m_path.isEmpty(); }
    // Why the temporary folder could not be made, in the system's words.
    QString error() const { return m_error; }
    // Where the files go meanwhile.
    QString path() const { return m_path; }
    // True when the folder, or its lock file, was removed by something else
    // while it was filled.
    bool removed() const;
    // Flushes the files to the disk and gives the folder its name, once
    // every entry of `written` (names relative to the folder: what was made
    // in it) is still there. On failure no folder of that name appears, and
    // the temporary folder goes when this object does. The lock file does
    // not stay in the published folder.
    WriteResult publish(const QStringList &written = {});

private:
    WriteResult removedMeanwhile() const;

    QString m_target;
    QString m_path;
    QString m_error;
    std::unique_ptr<QFile> m_lock;
    bool m_published = false;
};

// The reason given when a file or a folder was removed by something else
// while the program wrote it.
QString removedWhileWrittenText(bool folder);

// The name of the lock file inside a folder being filled (StagedFolder). It
// has the form of a temporary name, so that one left in a published folder
// by a program killed at that very moment is cleaned as a leftover.
QString stagedFolderLockName();

// Writes a file of a staged folder: replaced in one step, so that a failed
// write leaves an earlier file of that name as it was. Where the system can
// flush a whole folder at once (Unix), the file is not flushed on its own: the
// folder is, when published; elsewhere each file is flushed as it is written.
// A staged folder removed meanwhile is told as such (WriteResult::removed).
WriteResult writeStagedFile(const QString &path, const QByteArray &bytes);

} // namespace vopal
