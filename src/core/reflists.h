#pragma once
// The reference lists of the data folder (stations, traction units, tasks,
// categories, composition indices, single-driver codes) and the roster-folder
// list "ListeDossier.txt": one item per line, each line whole, Windows-1252,
// CR LF. Writers avoid duplicates by an exact, case-sensitive scan; every
// rewrite is atomic, so there is never a moment without the file.
#include "platform/atomicfile.h"
#include <QString>
#include <QStringList>

namespace vopal {

inline const QString kListeGares = QStringLiteral("ListeGares.txt");
inline const QString kListeEngins = QStringLiteral("ListeEngins.txt");
inline const QString kListeEnginsAut = QStringLiteral("ListeEnginsAut.txt");
inline const QString kListeTaches = QStringLiteral("ListeTaches.txt");
inline const QString kListeCateg = QStringLiteral("ListeCateg.txt");
inline const QString kInCompo = QStringLiteral("InCompo.txt");
inline const QString kAgentSeul = QStringLiteral("AgentSeul.txt");
inline const QString kListeDossier = QStringLiteral("ListeDossier.txt");

// Full path of a list file of the data folder.
QString listPath(const QString &fileName);

// Every line of the list file, whole (a missing file gives no line).
// ok tells whether the file could be read (a missing file counts as read).
QStringList readList(const QString &fileName, bool *ok = nullptr);

// True when a line of the file equals the item exactly.
bool listHas(const QString &fileName, const QString &item);

// Appends the item as one line (a missing file is created).
WriteResult appendListItem(const QString &fileName, const QString &item);

// Rewrites the file with these lines.
WriteResult writeList(const QString &fileName, const QStringList &lines);

// The station in g_NewStation, upper-cased and without any blank, is appended
// to the station list when it is not there yet; the active editor's list field
// is then emptied so that its next opening reloads the file.
void SaveListeGares();

// The same for the traction unit in g_NewEngine (upper-cased, outer blanks
// removed) and the engine list file in use; g_NewEngine ends empty.
void SavListeEngins();

// Drops from the roster-folder list every entry that is empty or names a
// folder that no longer exists; when the roster folder in use is among them it
// is forgotten (in memory, in "Config.ini" and in the roster box). The roster
// box's list is cleared in every case. A missing list counts as empty.
void VerificationDosDem();

} // namespace vopal
