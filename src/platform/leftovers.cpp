#include "leftovers.h"
#include "seams.h"
#include "tempnames.h"
#include "writerlock.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#if defined(Q_OS_UNIX)
#include <unistd.h>
#endif

namespace vopal {

namespace {

// Removes a leftover folder with all it holds, links not followed; each
// file that goes, and the folder at the end, is counted in `removed` and told.
bool removeTree(const QString &folder, int &removed, const CleaningProgress &progress)
{
    const auto went = [&] {
        ++removed;
        if (progress)
            progress(removed);
    };
    // The files first, one by one, so that a folder of thousands is told
    // as it goes; then what is left (the emptied folders), as Qt removes a
    // tree, which also deals with a file it could not remove at first.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo e = it.nextFileInfo();
        if (e.isDir() && !e.isSymLink())
            continue;
        platformSeams().removingLeftover(e.filePath());
        if (QFile::remove(e.filePath()))
            went();
    }
    platformSeams().removingLeftover(folder);
    if (!QDir(folder).removeRecursively())
        return false;
    went();
    return true;
}

} // namespace

int removeLeftovers(const QString &folder, const CleaningProgress &progress)
{
    if (folder.isEmpty())
        return 0;
    const QDir dir(folder);
    int removed = 0;
    // Every entry that went, each file inside the leftover folders too.
    int told = 0;
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &e : entries) {
        const QString name = e.fileName();
        // A link is never followed: what it names is not a leftover here.
        if (!isTemporaryName(name) || e.isSymLink())
            continue;
#if defined(Q_OS_UNIX)
        // Another user's entries are left to that user's runs.
        if (e.ownerId() != ::getuid())
            continue;
#endif
        QFile lock;
        if (e.isDir()) {
            // The program's new folders are hidden while they are filled.
            if (name.startsWith(u'.') && claimLeftoverFolder(e.filePath(), lock)
                && removeTree(e.filePath(), told, progress))
                ++removed;
        } else if (e.isFile() && claimLeftoverFile(e.filePath(), lock)) {
            platformSeams().removingLeftover(e.filePath());
            if (QFile::remove(e.filePath())) {
                ++removed;
                if (progress)
                    progress(++told);
            }
        }
    }
    return removed;
}

} // namespace vopal
