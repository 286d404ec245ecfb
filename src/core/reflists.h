#pragma once
// The reference lists of the data folder (stations, traction units, tasks,
// categories, composition indices, single-driver codes) and the roster-folder
// list "ListeDossier.txt": one item per line, each line whole, Windows-1252,
// CR LF. Writers avoid duplicates by an exact, case-sensitive scan; every
// rewrite is atomic, so there is never a moment without the file.
#include "daymodel.h"
#include "platform/writeresult.h"
#include <QString>
#include <QStringList>

namespace vopal {

struct Settings;

inline const QString kListeGares = QStringLiteral("ListeGares.txt");
inline const QString kListeEngins = QStringLiteral("ListeEngins.txt");
inline const QString kListeEnginsAut = QStringLiteral("ListeEnginsAut.txt");
inline const QString kListeTaches = QStringLiteral("ListeTaches.txt");
inline const QString kListeCateg = QStringLiteral("ListeCateg.txt");
inline const QString kInCompo = QStringLiteral("InCompo.txt");
inline const QString kAgentSeul = QStringLiteral("AgentSeul.txt");
inline const QString kListeDossier = QStringLiteral("ListeDossier.txt");

// The functions that read or write a list take the data folder its file is in.

// Full path of a list file of the data folder.
QString listPath(const QString &dataFolder, const QString &fileName);

// Every line of the list file, whole (a missing file gives no line).
// ok tells whether the file could be read (a missing file counts as read).
QStringList readList(const QString &dataFolder, const QString &fileName, bool *ok = nullptr);

// True when a line of the file equals the item exactly.
bool listHas(const QString &dataFolder, const QString &fileName, const QString &item);

// Appends the item as one line (a missing file is created).
WriteResult appendListItem(const QString &dataFolder, const QString &fileName, const QString &item);

// Rewrites the file with these lines.
WriteResult writeList(const QString &dataFolder, const QString &fileName, const QStringList &lines);

// The list item a station typed by the driver becomes: upper-cased, without
// any blank. A traction unit: upper-cased, without its outer blanks.
QString stationItem(const QString &typed);
QString engineItem(const QString &typed);

// The lines of a list with the item appended, unless a line already equals
// it exactly; tells whether it was appended.
bool appendIfMissing(QStringList &lines, const QString &item);

// Appends a new station typed by the driver to the station list,
// upper-cased and without any blank, when it is not there yet. Returns true
// when the list changed (the editor's list field must then reload it).
bool SaveListeGares(const QString &dataFolder, const QString &newStation);

// The same for a new traction unit (upper-cased, outer blanks
// removed) and the engine list file in use.
bool SavListeEngins(const QString &dataFolder, const QString &newEngine, const QString &enginListFile);

// What the editor's click handling does with the text `typed` of its list
// field when the driver clicks away from `box`, in two steps with a redraw
// between them, so that an engine joins its list as the surface shows it.
// First, with "Eneng" on, a traction unit typed into an engine box is brought
// into its normal form in the day; true when it was (the editor redraws).
bool tidyTypedEngine(DayModel &day, const Settings &settings, int box, const QString &typed);
// Then that engine box's value joins the engine list in use or, with "Enaug"
// on, a station typed into a station box joins the station list by its first
// five characters. True when the list field's list is stale, whether the file
// changed or not: the editor empties it, and its next opening reads the file.
bool commitTypedItem(const DayModel &day, const Settings &settings, int box, const QString &typed);

// Drops from the roster-folder list every entry that is empty or names a
// folder that no longer exists (the list of the settings' data folder); when
// the roster folder in use (hdGenerique) is among them it is forgotten, in
// memory and in "Config.ini". Returns true
// when it was: the editor then empties its roster box. The roster box's list
// is to be reloaded in every case. A missing list counts as empty. A file
// that could not be written is named, with why, in `writeFailure`.
bool VerificationDosDem(Settings &settings, QString *writeFailure = nullptr);

} // namespace vopal
