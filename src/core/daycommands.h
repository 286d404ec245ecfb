#pragma once
// Opening and saving a day: generic days in the roster folder in use, named
// by the day number (and a mention), archive days in the archive folder, whose
// names also carry the date. The procedures work on the day, the settings and
// the state of the day files, show their messages through the dialogs
// interface and tell the editor what to show afterwards in their outcome.
#include "daymodel.h"
#include "settings.h"
#include <QDate>
#include <QString>
#include <optional>

namespace vopal {

// Where the day in the editor came from and where it goes.
struct DayFiles {
    bool loadError = false;     // set by a failed (or cancelled generic) opening
    QString folderText;         // folder the day came from or was last saved to
    // The day came from the archive folder or was last saved there. Kept apart
    // from the folder, which cannot tell: a fresh install has one folder for
    // both kinds of day (the home folder).
    bool archiveDay = false;
    QString dayFilePath;        // the file being read or written
    QString archiveDatePart;    // " dd mm yyyy " of an archive name
};

// What an opening leaves for the editor to show.
struct OpenOutcome {
    bool chosen = false;                 // the driver chose a file
    bool read = false;                   // and it was read whole
    std::optional<QString> rosterText;   // the roster box shows this text afterwards
    bool rosterListStale = false;        // the roster box reloads its list at its next drop-down
};

// --- the procedures ---

// Lets the driver choose a day of the archive folder and loads it; the folder
// of the file becomes the archive folder. A cancelled dialog changes nothing.
OpenOutcome Ouvre_Archive(DayModel &day, Settings &settings, DayFiles &files);

// Lets the driver choose a generic day and loads it; its folder becomes the
// roster folder in use and joins the roster-folder list. A cancelled dialog
// sets loadError.
OpenOutcome Ouvre_Gene(DayModel &day, Settings &settings, DayFiles &files);

// Typing a day number into box 8 of some layouts opens that generic day: the
// roster folder is read again from the settings file; when it names a folder
// and the file named by the typed number exists there, boxes 7 to 326 and the
// whole verso are emptied and the file is read (a file that is not a
// day file is reported and leaves what was read). `redraw` is false when no
// folder is set. A failed reading is not left pending for a later opening.
struct DayNumberOpening {
    bool opened = false;
    bool redraw = true;
};
DayNumberOpening openGenericByDayNumber(DayModel &day, Settings &settings, DayFiles &files, const QString &typed);

// Saves the day as a generic day into the roster folder in use. Returns
// whether the file was written.
bool Sauve_Jourgene(DayModel &day, Settings &settings, DayFiles &files);

// Saves the day as an archive day into the archive folder.
bool Sauve_Archive(DayModel &day, Settings &settings, DayFiles &files);

// --- helpers, public for the tests ---

// A folder setting of section "CheminDossiers" of "Config.ini" with the folder
// rule of the opening commands: exactly one separator at its end; an empty
// value or a lone separator gives the default root.
QString folderSetting(const Settings &settings, Setting setting);

// " dd mm yyyy ": the date part of an archive day's name.
QString archiveDatePart(const QDate &date);

// The mention carried by the name of a day file, given the day number now in
// box 8 (empty when there is none).
QString archiveMentionFromName(const QString &fileName, const QString &dayNumber);
QString genericMentionFromName(const QString &fileName, const QString &dayNumber);

} // namespace vopal
