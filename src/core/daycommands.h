#pragma once
// Opening and saving a day: generic days in the roster folder in use, named
// by the day number (and a mention), archive days in the archive folder, whose
// names also carry the date. The commands act on the active editor.
#include <QDate>
#include <QString>

namespace vopal {

// --- the procedures ---

// Lets the driver choose a day of the archive folder and loads it; the folder
// of the file becomes the archive folder. A cancelled dialog changes nothing.
void Ouvre_Archive();

// Lets the driver choose a generic day and loads it; its folder becomes the
// roster folder in use and joins the roster-folder list. A cancelled dialog
// sets g_LoadError to 1.
void Ouvre_Gene();

// Saves the day as a generic day into the roster folder in use.
void Sauve_Jourgene();

// Saves the day as an archive day into the archive folder.
void Sauve_Archive();

// --- the menu commands of the editor ("Ouvrir" and "Sauvegarder ") ---

// "Journée Génerique" of "Ouvrir": opens a generic day, then makes the main
// engine of line 1 current; puts the roster folder back when nothing was opened.
void CharGene();
// "Journée Archive" of "Ouvrir".
void ChargeAr();
// "Journée Génerique" of "Sauvegarder ": Sauve_Jourgene, then the click
// handling runs again at the last mouse-down point.
void SaveJourge();
// "Journée Archive" of "Sauvegarder ".
void SaveArchi();

// --- helpers, public for the tests ---

// A folder setting of section "CheminDossiers" of "Config.ini" with the folder
// rule of the opening commands: exactly one separator at its end; an empty
// value or a lone separator gives the default root.
QString folderSetting(const QString &key);

// " dd mm yyyy ": the date part of an archive day's name.
QString archiveDatePart(const QDate &date);

// The mention carried by the name of a day file, given the day number now in
// box 8 (empty when there is none).
QString archiveMentionFromName(const QString &fileName, const QString &dayNumber);
QString genericMentionFromName(const QString &fileName, const QString &dayNumber);

} // namespace vopal
