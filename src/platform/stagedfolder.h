#pragma once
#include "writeresult.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

class QFile;

namespace vopal {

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
    bool removedWhileFilled() const;
    // Flushes the files to the disk and gives the folder its name, once
    // every entry of `written` (names relative to the folder: what was made
    // in it) is still there. On failure no folder of that name appears, and
    // the temporary folder goes when this object does. The lock file does
    // not stay in the published folder.
    WriteResult publish(const QStringList &written = {});

private:
    QString m_target;
    QString m_path;
    QString m_error;
    std::unique_ptr<QFile> m_lock;
    bool m_published = false;
};

// Writes a file of a staged folder: replaced in one step, so that a failed
// write leaves an earlier file of that name as it was. Where the system can
// flush a whole folder at once (Unix), the file is not flushed on its own: the
// folder is, when published; elsewhere each file is flushed as it is written.
// A staged folder removed meanwhile is told as such
// (WriteResult::removedWhileWritten).
WriteResult writeStagedFile(const QString &path, const QByteArray &bytes);

} // namespace vopal
