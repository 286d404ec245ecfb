/*
 * Reads, checks and extends the data folder's reference lists. Writers first bring the typed text
 * into its list form (stationItem, engineItem), then scan the file for an exact match and append
 * only when it is absent. The editor's click handling calls tidyTypedEngine, redraws, then calls
 * commitTypedItem, so an engine joins its list in the form the day holds. VerificationDosDem
 * prunes the roster-folder list and forgets the roster folder in use when its entry is dropped,
 * collecting write failures instead of stopping on them.
 */
#include "reflists.h"
#include "boxmap.h"
#include "engine.h"
#include "settings.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "platform/text.h"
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
    // A missing file counts as read, so callers get an empty list rather than a failure; any other
    // status that is not Ok gives false.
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
    // Every blank goes, not just the outer ones: " gare du nord " becomes "GAREDUNORD".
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
    // The match is exact and case-sensitive on the normalised form, so "paris" is not appended
    // again when "PARIS" is listed.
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
    // An empty engine list file name appends nothing and returns false.
    return !enginListFile.isEmpty() && appendListItem(dataFolder, enginListFile, candidate).ok;
}

bool tidyTypedEngine(DayModel &day, const Settings &settings, int box, const QString &typed)
{
    return isEngineBox(box) && settings.options.eneng == 1 && !typed.isEmpty()
           && Traitement_Engins(day, box, settings.options);
}

bool commitTypedItem(const DayModel &day, const Settings &settings, int box, const QString &typed)
{
    const Options &opt = settings.options;
    if (isEngineBox(box) && opt.eneng == 1) {
        // The box's value is saved, not the typed text, so the form tidyTypedEngine gave it joins
        // the list; true comes back even when nothing was typed.
        if (!typed.isEmpty())
            SavListeEngins(settings.dataFolder(), day.box(box), settings.enginListFile);
        return true;
    }
    if (isStationListBox(box) && opt.enaug == 1 && !typed.isEmpty()) {
        // Only five characters are kept: "Marseille" is checked and saved as "MARSE".
        SaveListeGares(settings.dataFolder(), typed.left(5));
        return true;
    }
    return false;
}

bool VerificationDosDem(Settings &settings, QString *writeFailure)
{
    const QString folder = settings.dataFolder();
    QString &hdGenerique = settings.hdGenerique;
    bool dropped = false;
    // Failures are joined with CR LF, with no separator before the first.
    const auto note = [writeFailure](const QString &failure) {
        if (writeFailure)
            *writeFailure += (writeFailure->isEmpty() ? QString() : QStringLiteral("\r\n")) + failure;
    };
    bool ok = true;
    const QStringList entries = readList(folder, kListeDossier, &ok);
    // An unreadable list is left untouched and nothing is dropped.
    if (ok) {
        QStringList kept;
        for (const QString &entry : entries) {
            if (!entry.isEmpty() && folderExists(entry)) {
                kept << entry;
                continue;
            }
            // Other empty or vanished entries are dropped silently; only the folder in use sets
            // the result. It is cleared in memory even when Config.ini cannot be written.
            if (entry == hdGenerique) {
                hdGenerique.clear();
                // The folder is gone whatever the file says; the next start
                // checks it again.
                if (const WriteResult w = settings.configWrite(Setting::GenericFolder, QString()); !w)
                    note(QStringLiteral("Le fichier ") + pathInMessage(settings.configIni())
                         + QStringLiteral(" n'a pas pu être modifié : ") + w.error);
                dropped = true;
            }
        }
        // Rewritten only when something was dropped; an interrupted rewrite
        // never loses the list.
        if (kept.size() != entries.size() || !fileExists(listPath(folder, kListeDossier))) {
            // Also runs when the file is missing, so an empty list file gets created.
            const WriteResult w = writeList(folder, kListeDossier, kept);
            if (!w.ok)
                note(QStringLiteral("Le fichier ") + pathInMessage(listPath(folder, kListeDossier))
                     + QStringLiteral(" n'a pas pu être mis à jour : ") + w.error);
        }
    }
    return dropped;
}

} // namespace vopal
