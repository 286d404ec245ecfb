#include "reflists.h"
#include "settings.h"
#include "platform/paths.h"
#include "platform/textfile.h"

namespace vopal {

QString listPath(const QString &fileName)
{
    return dataFile(fileName);
}

QStringList readList(const QString &fileName, bool *ok)
{
    QStringList lines;
    const ReadStatus st = readTextLines(listPath(fileName), &lines);
    if (ok)
        *ok = st == ReadStatus::Ok || st == ReadStatus::Missing;
    return lines;
}

bool listHas(const QString &fileName, const QString &item)
{
    for (const QString &line : readList(fileName))
        if (line == item)
            return true;
    return false;
}

WriteResult appendListItem(const QString &fileName, const QString &item)
{
    return appendTextLine(listPath(fileName), item);
}

WriteResult writeList(const QString &fileName, const QStringList &lines)
{
    return writeTextLines(listPath(fileName), lines);
}

QString stationItem(const QString &typed)
{
    QString item = typed.toUpper().trimmed();
    item.remove(u' ');
    return item;
}

QString engineItem(const QString &typed)
{
    return typed.toUpper().trimmed();
}

bool appendIfMissing(QStringList &lines, const QString &item)
{
    if (lines.contains(item))
        return false;
    lines.append(item);
    return true;
}

bool SaveListeGares(const QString &newStation)
{
    if (newStation.isEmpty())
        return false;
    const QString candidate = stationItem(newStation);
    if (listHas(kListeGares, candidate))
        return false;
    return appendListItem(kListeGares, candidate).ok;
}

bool SavListeEngins(const QString &newEngine, const QString &enginListFile)
{
    if (newEngine.isEmpty())
        return false;
    const QString candidate = engineItem(newEngine);
    if (listHas(enginListFile, candidate))
        return false;
    return !enginListFile.isEmpty() && appendListItem(enginListFile, candidate).ok;
}

bool VerificationDosDem(QString &hdGenerique)
{
    bool dropped = false;
    bool ok = true;
    const QStringList entries = readList(kListeDossier, &ok);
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
                static_cast<void>(configWrite(Setting::GenericFolder, QString()));
                dropped = true;
            }
        }
        // Rewritten only when something was dropped; an interrupted rewrite
        // never loses the list.
        if (kept.size() != entries.size() || !fileExists(listPath(kListeDossier)))
            writeList(kListeDossier, kept);
    }
    return dropped;
}

} // namespace vopal
