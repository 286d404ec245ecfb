#pragma once
// The day file: one working day of the bulletin as a text file, one value
// per line (Windows-1252, CR LF): the date, recto boxes 7 to 272 and the
// verso texts. Generic and archive days share the format; their names and
// folders belong to the save and open commands.
#include "boxmap.h"
#include "daymodel.h"
#include "platform/writeresult.h"
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

namespace vopal {

struct Settings;

// Number of lines of a day whose box-H texts are single lines.
inline constexpr int kDayFileLines = 413;
// What a day holds: train lines (each a group of lines, then its engines
// after the six groups) and task rows of block B2.
inline constexpr int kDayTrainLines = kTrainLines;
inline constexpr int kDayTaskRows = (kB2ShuntingFirstBox - kB2FirstBox) / 3;
// Lines of the recto part: the date, boxes 7 to 56 and the train lines with
// their engines. The verso follows.
inline constexpr int kDayRectoLines = 261;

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

// The dates a day can have: every date the editors' date picker holds (the
// four-digit year of the format goes up to 9999). A file dated outside them
// is no day file: its date is never moved into them.
inline QDate firstDayDate() { return QDate(1601, 1, 1); }
inline QDate lastDayDate() { return QDate(9999, 12, 31); }

// The lines of the day (date, boxes, verso texts), in file order. Line
// breaks inside a one-line value are written as blanks, so that no value can
// shift the lines after it.
QStringList dayFileLines(const DayModel &day);
// The recto lines after the date line, from boxes 7 to 272 (marks written
// as "1" and "0"), appended to `out`. Train lines from `trainLines` on are
// written as blank lines, marks included, as a converted day leaves them.
void appendRectoLines(QStringList &out, const BoxValues &b, int trainLines = kDayTrainLines);

// Writes the day to `path`, replacing the file in one step: on any failure the
// previous file stays as it was. Shows nothing; the save commands report the
// outcome. An empty path writes nothing.
WriteResult SauveFichier(const DayModel &day, const QString &path);

// Reads the lines of a day file into the day: the date, boxes 7 to 272 and
// the verso texts. The caller has emptied boxes 7 to 326 first; an empty line
// leaves its box empty. Tasks "EV" become "LOC" when evToLoc is set. Returns
// false for lines that are no day file; what was read before the faulty line
// stays in the day.
bool readDayLines(const QStringList &lines, bool evToLoc, DayModel &day);
// The same from the bytes of a file.
bool readDayBytes(const QByteArray &bytes, bool evToLoc, DayModel &day);

// Whether tasks "EV" are read as "LOC" (key "LOC" of section "EV en LOC").
bool evToLocSetting(const Settings &settings);

// Reads the day file at `path` into the day. A file that cannot be read or is
// not a day file shows the day-file message and sets loadError (never clears
// it). Returns true when the whole file was read. An empty path reads nothing.
// The settings say how tasks "EV" are read.
bool OuvreFichier(DayModel &day, const Settings &settings, const QString &path, bool &loadError);

// The message of a file that is not a day file.
QString dayFileErrorTitle();
QString dayFileErrorText();

} // namespace vopal
