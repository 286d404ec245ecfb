/*
 * Tries the base name bare, then with each help extension in turn, and hands the first existing
 * file to the seams' viewer, returning its answer.
 */
#include "helpviewer.h"
#include "paths.h"
#include "seams.h"

namespace vopal {

bool openHelpFile(const QString &dataFolder, const QString &baseName, int context)
{
    static const char *const kExtensions[] = {"", ".chm", ".hlp", ".html", ".htm", ".pdf"};
    for (const char *ext : kExtensions) {
        const QString path = joinPath(dataFolder, baseName + QLatin1String(ext));
        if (!fileExists(path))
            continue;
        return platformSeams().showHelp(path, context);
    }
    return false;
}

} // namespace vopal
