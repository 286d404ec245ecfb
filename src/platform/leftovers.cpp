#include "leftovers.h"
#include "tempnames.h"
#include "writerlock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#if defined(Q_OS_UNIX)
#include <unistd.h>
#endif

namespace vopal {

int removeLeftovers(const QString &folder)
{
    if (folder.isEmpty())
        return 0;
    const QDir dir(folder);
    int removed = 0;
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
                && QDir(e.filePath()).removeRecursively())
                ++removed;
        } else if (e.isFile() && claimLeftoverFile(e.filePath(), lock) && QFile::remove(e.filePath())) {
            ++removed;
        }
    }
    return removed;
}

} // namespace vopal
