#include "reflists.h"
#include "settings.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "platform/textfile.h"

namespace vopal {

QString listPath(const QString &dataFolder, const QString &fileName)
{
    return joinPath(dataFolder, fileName);
}

QStringList readList(const QString &dataFolder, const QString &fileName, bool *ok)
{
    QStringList lines;
    const ReadStatus st = readTextLines(listPath(dataFolder, fileName), &lines);
    if (ok)
        *ok = st == ReadStatus::Ok || st == ReadStatus::Missing;
    return lines;
}

bool listHas(const QString &dataFolder, const QString &fileName, const QString &item)
{
    for (const QString &line : readList(dataFolder, fileName))
        if (line == item)
            return true;
    return false;
}

WriteResult appendListItem(const QString &dataFolder, const QString &fileName, const QString &item)
{
    return appendTextLine(listPath(dataFolder, fileName), item);
}

WriteResult writeList(const QString &dataFolder, const QString &fileName, const QStringList &lines)
{
    return writeTextLines(listPath(dataFolder, fileName), lines);
}

QString stationItem(const QString &typed)
{
    QString item = upperCp1252(typed).trimmed();
    item.remove(u' ');
    return item;
}

QString engineItem(const QString &typed)
{
    return upperCp1252(typed).trimmed();
}

bool appendIfMissing(QStringList &lines, const QString &item)
{
    if (lines.contains(item))
        return false;
    lines.append(item);
    return true;
}

bool SaveListeGares(const QString &dataFolder, const QString &newStation)
{
    if (newStation.isEmpty())
        return false;
    const QString candidate = stationItem(newStation);
    if (listHas(dataFolder, kListeGares, candidate))
        return false;
    return appendListItem(dataFolder, kListeGares, candidate).ok;
}

bool SavListeEngins(const QString &dataFolder, const QString &newEngine, const QString &enginListFile)
{
    if (newEngine.isEmpty())
        return false;
    const QString candidate = engineItem(newEngine);
    if (listHas(dataFolder, enginListFile, candidate))
        return false;
    return !enginListFile.isEmpty() && appendListItem(dataFolder, enginListFile, candidate).ok;
}

bool VerificationDosDem(Settings &settings)
{
    const QString folder = settings.dataFolder();
    QString &hdGenerique = settings.hdGenerique;
    bool dropped = false;
    bool ok = true;
    const QStringList entries = readList(folder, kListeDossier, &ok);
    if (ok) {
        QStringList kept;
        for (const QString &entry : entries) {
            if (!entry.isEmpty() && folderExists(entry)) {
                kept << entry;
                continue;
            }
            if (entry == hdGenerique) {
                hdGenerique.clear();
                // The folder is gone whatever the file says; the next start
                // checks it again, so a failed write is not told.
                static_cast<void>(settings.configWrite(Setting::GenericFolder, QString()));
                dropped = true;
            }
        }
        // Rewritten only when something was dropped; an interrupted rewrite
        // never loses the list.
        if (kept.size() != entries.size() || !fileExists(listPath(folder, kListeDossier)))
            writeList(folder, kListeDossier, kept);
    }
    return dropped;
}

} // namespace vopal
