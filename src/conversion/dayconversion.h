#pragma once
// The conversion of the duty days of a roster export into day files of a new
// roster folder: each day's legs sorted by time, turned into task rows and
// train lines, completed by the criteria and written when the day belongs to
// the chosen period.
#include "criteria.h"
#include "voltaneexport.h"
#include "core/dayfile.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vopal {

// A train line of a converted day.
struct ConvTrainLine {
    QString number;
    QString departure;
    QString arrival;
    QString from;
    QString to;
    QString km;
    QString categ;
    QString indCompo;
    QString agentSeul;
};

// A task row of block B2: start and end time and the label.
struct ConvTask {
    QString start;
    QString end;
    QString label;
};

// A duty day ready to be written.
struct ConvertedDay {
    QString nujs;                   // day number with its period letter
    QString hdjs, hfjs, ldjs, lfjs;
    QList<ConvTask> tasks;          // in time order
    QList<ConvTrainLine> trains;    // in time order
    bool unclosed = false;          // its "[TTL]" was missing in the export (DutyDay)
    QStringList missingKeys;        // the day keys its lines lacked (DutyDay): left empty
    // The line of the "[ETP]" of the first leg of the export that is
    // neither a train line nor a task row nor a leg of a kind the converter
    // does not know (0: none): a train (T, H) without a number, a leg
    // without a kind, or a leg after the day's "[TTL]". Written, the day
    // would lack it without a word.
    qsizetype legNotConvertedAt = 0;
};

// Sorts the legs of a day by time (legs after midnight after the evening's),
// classifies them (V and A: a task "TAX" or "EV"; R: a task labelled with its
// activity code; T and H: a train line; any other kind is dropped) and
// completes every train line from the criteria. A leg without a kind, a train
// without a number and a leg after the day's "[TTL]" are noted
// (legNotConvertedAt).
ConvertedDay classifyDay(const DutyDay &day, const ConversionCriteria &criteria);

// What fits on the paper bulletin: a day file's train lines, two files.
inline constexpr int kTrainsPerFile = kDayTrainLines;
inline constexpr int kMaxTrains = 2 * kTrainsPerFile;
inline constexpr int kTaskRows = kDayTaskRows;

// One file of a converted day: its name in the roster folder and its bytes.
struct ConvertedFile {
    QString name;
    QByteArray bytes;
};

struct ConvertedDayFiles {
    QList<ConvertedFile> files;   // one, or the halves " 1bis" and " 2bis"
    bool trainsLeftOut = false;   // more than 12 train lines: the first 12 are written
    bool tasksLeftOut = false;    // more than 8 task rows: the first 8 are written
};

// The day file(s) of a converted day whose number (period letter removed)
// is dayNumber, Windows-1252 with CR LF, dated today.
ConvertedDayFiles convertedDayFiles(const ConvertedDay &day, const QString &dayNumber,
                                    const QString &roster, const QDate &today);

// What one conversion asks for.
struct ConversionRequest {
    QByteArray exportBytes;         // the export, read whole
    QString targetFolder;           // the new roster folder (already created)
    // The target is a folder under construction (StagedFolder): its files
    // are flushed with it, not one by one.
    bool stagedFolder = false;
    QString period;                 // the PeriodLetter chosen
    QString roster;                 // roster number of the export header
    ConversionCriteria criteria;
    QDate today;
};

// What one conversion did, for the final report. Days are named by their
// number without the period letter.
struct ConversionReport {
    int converted = 0;              // days written whole or with what fits
    QStringList failed;             // days with no file (name refused, write failed)
    QStringList incomplete;         // days written with what fits
    QStringList replaced;           // a later day of the same number replaced an earlier one
    QStringList unclosed;           // days written from a day whose "[TTL]" was missing
    // Days written without a start or end time or place of their own (a day
    // key missing), named with the keys: "103 (LDJS)", "106 (HDJS, HFJS)".
    QStringList withoutKeys;
    // Damaged days of the export, not converted: blocks that mix two days
    // (a "[JOS]" missing between them), named by their numbers ("101 et
    // 102"), and days without a number, named by the line of their "[JOS]".
    QStringList merged;
    QStringList unnumbered;
    // Days whose number ends with no letter of a period the header declares
    // (no letter at all, or one of no period), named as they stand.
    QStringList noPeriod;
    // Days holding control characters (NUL and the like) in a value or in
    // a line not understood.
    QStringList daysWithControlCharacters;
    // Days holding a line the reader did not understand (DutyDay::
    // notUnderstoodAt), named with the line: "105 (ligne 243)".
    QStringList daysWithLinesNotUnderstood;
    // Days holding a leg that is neither a train line nor a task row, nor
    // of a kind the converter does not know (ConvertedDay::
    // legNotConvertedAt), named with the line of its "[ETP]".
    QStringList daysWithLegsNotConverted;
    // Days placed after a further "[RLT]" line: another roster's, never
    // written under this one's number; named as they stand, with the numbers
    // (ROUL) of those headers.
    QStringList otherRoster;
    QStringList otherRosterNumbers;
    // The roster number holds control characters: every day would carry
    // it, so no day is written.
    bool rosterHoldsControlCharacters = false;
    int read = 0;                   // days met in the export, of every period, damaged ones too
    int found = 0;                  // those of the chosen period (days without a number have none)
    QString writeError;             // why the first file that could not be written was not
    bool writeRemoved = false;      // it was not because its folder was removed meanwhile
    // The day whose file could not be written: the conversion stopped there,
    // for a disk that refuses one day refuses the next ones too.
    QString stoppedAt;
};

// One conversion under way: what it was asked, what it did so far, and the
// files written for each day number.
struct ConversionRun {
    const ConversionRequest &request;
    ConversionReport report;
    QHash<QString, QStringList> written;
};

// Writes the files of one day into the target folder: skips a day of another
// period, refuses a day number that is not one plain file-name component (so
// that nothing lands outside the folder) or too long a name for the disk, and
// records the outcome. A later day of the same number replaces the files of
// the earlier one. A file that cannot be written stops the run (stoppedAt).
void SauveFichier_Voltane(const ConvertedDay &day, ConversionRun &run);

// What a conversion makes of the days of an export, one after the other in
// file order: a day of the chosen period to write, or nothing, for a day of
// another period (left out without a word), for the header of an export
// without days, and for a day it names in the report instead: a damaged day
// (two days mixed, no number, control characters, a line not understood, no
// letter of a declared period, a leg it cannot convert), a day of another
// roster's header, or every day when the roster number is damaged.
class DayTriage {
public:
    DayTriage(const ConversionRequest &request, ConversionReport &report);
    std::optional<ConvertedDay> take(const DutyDay &day);

private:
    bool ofPeriod(const QString &nujs) const;
    bool ofDeclaredPeriod(const QString &nujs) const;

    const ConversionRequest &m_request;
    ConversionReport &m_report;
    int m_periods = 0;   // the periods the header declares, the chosen one always among them
};

// Converts every day of the export into the target folder (OuvreFichier_VOLTANE),
// until a day file cannot be written. The days DayTriage names are not
// written. `written`, when given, receives the names of the files the days
// left there.
ConversionReport OuvreFichier_VOLTANE(const ConversionRequest &request, QStringList *written = nullptr);

// Converts every day of the export into the new folder `target`, which
// appears whole at the end or not at all: the day files are written into a
// temporary folder beside it, flushed once and the folder renamed. `made`
// tells whether the folder was made; on failure nothing is left behind. A
// conversion stopped by a day it could not write (report.stoppedAt), or that
// converted no day, makes no folder either: `made` then has no error. A folder
// that lacks a file the conversion wrote in it (removed meanwhile by something
// else) is not made. What an earlier conversion killed half-way left beside it
// goes first (removeLeftovers).
ConversionReport convertIntoNewFolder(ConversionRequest request, const QString &target, WriteResult *made);

} // namespace vopal
