#include "reflists.h"
#include "editorhost.h"
#include "settings.h"
#include "shared.h"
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

void SaveListeGares()
{
    if (g_NewStation.isEmpty())
        return;
    QString candidate = g_NewStation.toUpper().trimmed();
    candidate.remove(u' ');
    if (listHas(kListeGares, candidate))
        g_NewStation.clear();
    if (g_NewStation.isEmpty())
        return;
    if (appendListItem(kListeGares, candidate).ok) {
        if (EditorHost *e = activeEditor())
            e->clearComboList();
    }
}

void SavListeEngins()
{
    if (g_NewEngine.isEmpty())
        return;
    const QString candidate = g_NewEngine.toUpper().trimmed();
    if (listHas(g_EnginListFile, candidate)) {
        g_NewEngine.clear();
        return;
    }
    if (!g_EnginListFile.isEmpty() && appendListItem(g_EnginListFile, candidate).ok) {
        if (EditorHost *e = activeEditor())
            e->clearComboList();
    }
    g_NewEngine.clear();
}

void VerificationDosDem()
{
    bool ok = true;
    const QStringList entries = readList(kListeDossier, &ok);
    if (ok) {
        QStringList kept;
        for (const QString &entry : entries) {
            if (!entry.isEmpty() && folderExists(entry)) {
                kept << entry;
                continue;
            }
            if (entry == g_Hdgenerique) {
                g_Hdgenerique.clear();
                configWrite(QStringLiteral("CheminDossiers"), QStringLiteral("Hdgenerique"), QString());
                if (EditorHost *e = activeEditor())
                    e->setRosterText(QString());
            }
        }
        // Rewritten only when something was dropped; an interrupted rewrite
        // never loses the list.
        if (kept.size() != entries.size() || !fileExists(listPath(kListeDossier)))
            writeList(kListeDossier, kept);
    }
    if (EditorHost *e = activeEditor())
        e->clearRosterList();
}

} // namespace vopal
