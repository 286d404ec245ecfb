#pragma once
// The roster export of the operator's roster system (Voltane): a text file of
// section lines "[RLT]", "[JOS]", "[ETP]", "[TTL]" and key lines "KEYS=value".
// Two readers see it differently: the header reader of the wizard's first
// step (the roster and its periods, and the test that the file is an export
// at all) and the day reader of the conversion (every duty day with its
// legs). Both work on the bytes of the file, so that they run in memory.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

namespace vopal {

// Largest export accepted. A year of duty days is well under a megabyte; a
// larger file is no export (a film chosen by mistake) and is never loaded.
inline constexpr qint64 kMaxExportBytes = 16 * 1024 * 1024;

enum class ExportRead { Ok, Unreadable, TooLarge };

// Reads the whole file into bytes (at most kMaxExportBytes).
ExportRead readExportFile(const QString &path, QByteArray *bytes);

// --- header ---

// What the header reader keeps of the roster.
struct RosterHeader {
    QString roster;                  // ROUL, as it stands (blanks kept)
    QString place;                   // LIEU
    std::array<QString, 6> first;    // DDA1..DDA6 as DD/MM/YYYY ("" where none)
    std::array<QString, 6> last;     // DFA1..DFA6 as DD/MM/YYYY
    int periods = 0;                 // n of the last DFAn line read (0..6)
};

// True for a path ending in ".SWP" (upper case exactly): a swap file of the
// roster system, refused without being opened.
bool isSwapFileName(const QString &path);

// The header of an export, or false when the bytes are no export: an empty
// file, or a first line other than exactly "[RLT]". Reads line 1, then up to
// and including the first "[JOS]" line (or to the end). An end-of-file mark
// (0x1A) that ends the bytes is no part of the last line.
bool readRosterHeader(const QByteArray &bytes, RosterHeader *header);

// "A" for period 1 ... "F" for period 6 (period 1 for anything else).
QString PeriodLetter(int period);

// --- duty days ---

// One leg of a duty day as the day reader collected it. Values are kept as
// read (trimmed); a key missing from the leg's block leaves its value empty.
struct DutyLeg {
    qsizetype line = 0;   // line of its "[ETP]" in the export (from 1)
    // Departure, or departure + 2400 where it is earlier than the start time
    // of its own day (after midnight).
    QString sortTime;
    QString kind;         // NAEP
    QString number;       // NUMA
    QString departure;    // HDEP
    QString arrival;      // HFEP
    QString from;         // LDEP
    QString to;           // LARR
    QString km;           // NBKM
    QString activity;     // COAC read in the leg's own block ("" when none)

    // The kind the conversion goes by: a number holding "EVO" makes a task "V".
    QString effectiveKind() const;
    // The leg as one text, each field padded to its width (never cut), in the
    // order that sorts legs by time then by kind: the sort key of the day.
    QString record() const;
};

struct DutyDay {
    QString nujs;              // day number, ended by the period letter
    QString hdjs, hfjs;        // start and end time
    QString ldjs, lfjs;        // start and end place
    // The keys of those four that the day's own lines lack, in that order
    // (HDJS, HFJS, LDJS, LFJS): their values are empty, never the day
    // before's. Without its start time, no leg of the day is known to run
    // after midnight.
    QStringList missingKeys;
    QList<DutyLeg> legs;       // in file order
    QString lastActivity;      // COAC read last before the day was processed
    // Where the export is damaged. Its "[TTL]" is missing: the day was ended
    // where the next one begins, or at the end of the file.
    bool unclosed = false;
    // It holds a second day's keys (a NUJS, HDJS, HFJS, LDJS or LFJS met
    // twice): the "[JOS]" between two days is missing, and the block mixes
    // them. numbers lists every NUJS met in it, in file order.
    bool merged = false;
    QStringList numbers;
    // Line of its "[JOS]" in the export (from 1); 0 for what comes before
    // the first "[JOS]", unless a day key, a leg or a leg's key stands
    // there: then it is a day whose "[JOS]" line was lost, and this is the
    // line of the first of them (noted as not understood too). A day
    // without a NUJS of its own has no number (nujs empty): the number of
    // the day before is never taken.
    qsizetype line = 0;
    // An export holds one roster. A further "[RLT]" line opens another
    // roster's header: the days after it are that roster's, numbered and
    // lettered by its own periods. laterRosterHeaders counts the further
    // "[RLT]" lines before the day (0: the export's own roster);
    // headerRoster is the ROUL of the last of them, as it stands.
    int laterRosterHeaders = 0;
    QString headerRoster;
    // The first line of the day that the reader did not understand (from 1;
    // 0 when it understood them all): a line that is neither a section line
    // nor a key line (a "[ETP]" with a blank after it, a key without its
    // "="), a leg key (NAEP, NUMA, HDEP, HFEP, LDEP, LARR, NBKM, COAC) met
    // again in one leg, a leg key but COAC outside the day's legs (before
    // its first "[ETP]" or after its "[TTL]": a leg whose "[ETP]" was lost),
    // a COAC met again outside the legs, or a roster's header key (ROUL,
    // LIEU, DDAn, DFAn: another roster's header whose "[RLT]" was lost).
    // Read on, such a line loses a value or a whole leg without a trace: a
    // missing "[ETP]" gives one leg the keys of two, the later ones winning,
    // or drops the first leg's train. A line that is no key line gives no
    // value. An empty line, or one of blanks and tabs only, is none of
    // these: the format ignores it.
    qsizetype notUnderstoodAt = 0;
    // A line the reader did not understand holds a control character.
    bool controlInLineNotUnderstood = false;
    // The line of the first "[ETP]" after the day's "[TTL]" (0: none). Such
    // a leg is no leg of the day (legs holds none of them), yet the export
    // holds it: a train there would be lost without a word.
    qsizetype legAfterEndAt = 0;

    // True when a value of the day (its keys, its legs' keys, its activity
    // code), or a line of it that the reader did not understand, holds a
    // control character (isControlCharacter). The format uses none of them
    // (CR and LF only end lines): such a day is damaged, and a day file
    // must never carry them.
    bool holdsControlCharacters() const;
};

// A control character: NUL and the other C0 controls, DEL, and the C1
// controls, which are what the bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D (no
// character in Windows-1252) read as. Written into a day file they would
// come back as the same invisible bytes.
inline bool isControlCharacter(QChar c)
{
    return c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F);
}
bool holdsControlCharacters(const QString &text);

// Reads every duty day of the export, from the first line to the last, and
// hands each one to onDay as soon as it is complete: at the next "[JOS]" (a
// "[JOS]" line written twice, or twice with only empty lines between, opens
// one day), at a further "[RLT]", or at the end of the file. A day whose
// "[TTL]" is missing ends there all the same, marked unclosed, so that the
// next day never merges into it; so is a last day cut before its "[TTL]". A
// key line carries the key of its first four characters and no other: a key's
// name inside a value is the value's. Day keys, legs or a leg's keys before
// the first "[JOS]" (and legs or a leg's keys between a further "[RLT]" and
// its first "[JOS]") are a day of their own, whose "[JOS]" was lost: the
// first day never takes them. A block that holds two days' keys is marked
// merged. A further "[RLT]" line ends the day being read; the lines of that
// header up to the next "[JOS]" give no day but for a leg whose "[JOS]" was
// lost, and the days after it carry its number (laterRosterHeaders). A line
// of a day that is not understood is noted (notUnderstoodAt) and otherwise
// passed over. An empty line, or one of blanks and tabs only, is passed over
// wherever it stands: where it took a section line's place, the keys around
// it tell (as where that line is gone). A day has only its own values: a key
// its lines lack is empty (missingKeys), never the day before's. A roster's header key inside a day is
// another roster's header whose "[RLT]" was lost: the day it stands in is
// noted, and the days after it are that roster's. An end-of-file mark (0x1A,
// as old DOS and Windows text files have) that ends the bytes is no line. An
// export without days still ends with the header, handed as a day without a
// number or a line (line 0). The reader refuses nothing: what to make of a
// damaged day is the conversion's choice.
void readDutyDays(const QByteArray &bytes, const std::function<void(const DutyDay &)> &onDay);

// The same, collected.
QList<DutyDay> readDutyDays(const QByteArray &bytes);

} // namespace vopal

// A leg is moved in memory as its bytes, as its texts are: a day's list of
// legs grows without copying each leg.
Q_DECLARE_TYPEINFO(vopal::DutyLeg, Q_RELOCATABLE_TYPE);
