#pragma once
// The day file: one working day of the bulletin as a text file, one value
// per line (Windows-1252, CR LF): the date, recto boxes 7 to 272 and the
// verso texts. Generic and archive days share the format; their names and
// folders belong to the save and open commands.
#include "platform/atomicfile.h"
#include <QDate>
#include <QString>
#include <QStringList>

namespace vopal {

// Number of lines of a day whose box-H texts are single lines.
inline constexpr int kDayFileLines = 413;

// Markers of the verso blocks. The "é" is written as the byte 0xE9.
inline const QString kDebutNumTrain = QStringLiteral("@@debutNumTrain@@");
inline const QString kFinNumTrain = QStringLiteral("@@finNumTrain@@");
inline const QString kDebutObsMec = QStringLiteral("@@debutObsMec@@");
inline const QString kFinObsMec = QStringLiteral("@@finObsMec@@");
inline const QString kDebutKmTrain = QStringLiteral("@@DebutKmTrain@@");
inline const QString kFinKmTrain = QStringLiteral("@@FinKmTrain@@");
inline const QString kRegularite = QStringLiteral("@@Regularité@@");
inline const QString kFinRegularite = QStringLiteral("@@FinRegularité@@");

// The date as the first line of a day file: " dd mm yyyy".
QString dayDateLine(const QDate &date);

// The lines of the day in memory (g_DayDate, g_BoxValues, g_Verso), in file
// order. Line breaks inside a one-line value are written as blanks, so that
// no value can shift the lines after it.
QStringList dayFileLines();

// Writes the day in memory to g_DayFilePath, replacing the file in one step:
// on any failure the previous file stays as it was. Shows nothing; the save
// commands report the outcome. An empty g_DayFilePath writes nothing.
WriteResult SauveFichier();

// Reads the day file g_DayFilePath into the day in memory: the date (through
// the active editor's date picker), boxes 7 to 272 and the verso texts. The
// caller has emptied boxes 7 to 326 first; an empty line leaves its box empty.
// A file that cannot be read or is not a day file shows the day-file message
// and sets g_LoadError to 1 (never to 0); what was read before the faulty
// line stays. Returns true when the whole file was read.
bool OuvreFichier();

// The message of a file that is not a day file.
QString dayFileErrorTitle();
QString dayFileErrorText();

} // namespace vopal
