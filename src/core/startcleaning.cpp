/*
 * Cleans leftovers from up to three folders, each of them once, and reports a running total over
 * all of them.
 */
#include "startcleaning.h"
#include "settings.h"
#include "platform/paths.h"

#include <QStringList>

namespace vopal {

void removeLeftoversAtStart(const Settings &settings, const CleaningProgress &progress)
{
    // Counted over the folders together.
    int before = 0;
    int inFolder = 0;
    // Wraps `progress` so that each folder's count, which starts again at 0, is added to the total
    // of the folders already done; inFolder keeps the folder's last count.
    const CleaningProgress told = [&](int removed) {
        inFolder = removed;
        if (progress)
            progress(before + removed);
    };
    QStringList done;
    for (const QString &folder : {settings.dataFolder(), settings.hdGenerique, settings.hdArchive}) {
        const QString f = withTrailingSep(folder);
        // Skips an empty setting, a folder already cleaned under another setting (compared with
        // its separator added), and a folder that does not exist.
        if (folder.isEmpty() || done.contains(f) || !folderExists(f))
            continue;
        done << f;
        inFolder = 0;
        removeLeftovers(f, told);
        before += inFolder;
    }
}

} // namespace vopal
