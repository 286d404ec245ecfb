/*
 * Builds the French reason text, and the failed WriteResult carrying it, for a file or folder
 * removed by something else during its write.
 */
#include "writeresult.h"

namespace vopal {

QString removedWhileWrittenText(bool folder)
{
    return (folder ? QStringLiteral("le dossier") : QStringLiteral("le fichier"))
        + QStringLiteral(" en cours d'écriture a été supprimé (par un autre programme ou à la main)");
}

WriteResult removedWhileWrittenResult(bool folder)
{
    // ok keeps its default false, so the result converts to false.
    WriteResult r;
    r.removedWhileWritten = true;
    r.error = removedWhileWrittenText(folder);
    return r;
}

} // namespace vopal
