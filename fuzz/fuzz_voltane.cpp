// The roster export readers over arbitrary bytes: the header is read or the
// file refused, and every duty day goes through the conversion in memory,
// period A chosen. Never a crash, a hang or a file of the wrong shape, never
// a control character in a day file, and every leg of the export accounted
// for, read from the bytes apart from the reader: every train number of a
// day written (a NUMA of a T or H leg before the day's "[TTL]", whatever
// line stands before it) is on one of its train lines; every "[ETP]" block
// is a train line, a task row, or a leg of a kind the converter does not
// know; no train number stands outside the days; no day written holds a
// roster header's key (the days after it would be another roster's); a day
// written has only its own start and end times and places (the last of its
// own HDJS, HFJS, LDJS and LFJS lines, or nothing and that key named as
// missing); a day of period A that is not written is named in the report.
#include "conversion/dayconversion.h"
#include "conversion/voltaneexport.h"
#include "platform/cp1252.h"
#include "platform/paths.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

using namespace vopal;

namespace {

// The lines of the bytes, ended by CR LF, CR or LF, as the export is read;
// the end-of-file mark (0x1A) that ends the bytes is none. Cut at each LF,
// then each piece at its CRs; a CR just before an LF ends its line with it.
std::vector<QByteArrayView> linesOf(QByteArrayView bytes)
{
    while (bytes.endsWith('\x1a'))
        bytes.chop(1);
    std::vector<QByteArrayView> lines;
    lines.reserve(size_t(bytes.count('\n') + bytes.count('\r') + 1));
    while (!bytes.isEmpty()) {
        const qsizetype lf = bytes.indexOf('\n');
        QByteArrayView piece = lf < 0 ? bytes : bytes.first(lf);
        bytes = lf < 0 ? QByteArrayView() : bytes.sliced(lf + 1);
        bool afterCr = false;
        for (qsizetype cr; (cr = piece.indexOf('\r')) >= 0; afterCr = true) {
            lines.push_back(piece.first(cr));
            piece = piece.sliced(cr + 1);
        }
        // What follows the last CR is a line when something is in it, or
        // when an LF ends it alone.
        if (!piece.isEmpty() || (lf >= 0 && !afterCr))
            lines.push_back(piece);
    }
    return lines;
}

QByteArrayView trimmed(QByteArrayView v)
{
    while (!v.isEmpty() && v.front() == ' ')
        v = v.sliced(1);
    while (!v.isEmpty() && v.back() == ' ')
        v.chop(1);
    return v;
}

// What the bytes give one day, read apart from the reader: the lines from
// the day's first line up to the next day's, or to a further "[RLT]". The
// day's lines are cut into pieces at each section line; a piece holds the
// values of its NAEP and NUMA lines. Up to the day's "[TTL]":
// - every NUMA of a piece with a NAEP of kind T or H, but a number that
//   holds "EVO" (a task), is a train, whatever opens the piece: the keys of
//   a leg whose "[ETP]" was lost are in the piece of the line before;
// - every piece opened by an "[ETP]" is a leg, with the kind and the number
//   the reader must give it.
struct Leg {
    QByteArrayView kind;     // its last NAEP
    QByteArrayView number;   // its last NUMA
};
// The day's own keys, in the order of ConvertedDay's values.
constexpr std::array<const char *, 4> kDayKeys{"HDJS", "HFJS", "LDJS", "LFJS"};

struct DayInBytes {
    std::array<std::optional<QByteArrayView>, 4> dayKeys;   // the last value of each, where the day has one
    std::vector<QByteArrayView> trains;
    std::vector<Leg> legs;
    qsizetype tasks = 0;
    bool legWithoutKind = false;   // an "[ETP]" piece without a NAEP, or an empty one
    bool legAfterEnd = false;      // an "[ETP]" after the day's "[TTL]"
    bool rosterHeaderKey = false;  // a key of a roster's header: another roster's, its "[RLT]" lost
};

// ROUL, LIEU, DDA1-6 or DFA1-6, then "=".
bool isRosterHeaderKey(QByteArrayView line)
{
    if (line.size() < 5 || line[4] != '=')
        return false;
    return line.startsWith("ROUL") || line.startsWith("LIEU")
        || ((line.startsWith("DDA") || line.startsWith("DFA")) && line[3] >= '1' && line[3] <= '6');
}

DayInBytes dayInBytes(const std::vector<QByteArrayView> &lines, size_t from, size_t to)
{
    DayInBytes day;
    bool ended = false;
    bool leg = false;
    std::vector<QByteArrayView> kinds;
    std::vector<QByteArrayView> numbers;
    auto closePiece = [&] {
        const bool train = std::any_of(kinds.cbegin(), kinds.cend(), [](QByteArrayView k) {
            return k.startsWith('T') || k.startsWith('H');
        });
        if (train)
            for (QByteArrayView n : numbers)
                if (!n.contains("EVO"))
                    day.trains.push_back(n);
        if (leg) {
            const Leg l{kinds.empty() ? QByteArrayView() : kinds.back(),
                        numbers.empty() ? QByteArrayView() : numbers.back()};
            day.legs.push_back(l);
            const char kind = l.number.contains("EVO") ? 'V' : l.kind.isEmpty() ? '\0' : l.kind.front();
            if (kind == '\0')
                day.legWithoutKind = true;
            else if (kind == 'V' || kind == 'A' || kind == 'R')
                ++day.tasks;
        }
        kinds.clear();
        numbers.clear();
        leg = false;
    };
    for (size_t i = from; i < to && i < lines.size(); ++i) {
        const QByteArrayView line = lines[i];
        if (line == QByteArrayView("[RLT]"))
            break;
        if (isRosterHeaderKey(line))
            day.rosterHeaderKey = true;
        for (size_t k = 0; k < kDayKeys.size(); ++k)
            if (line.size() >= 5 && line.startsWith(kDayKeys[k]) && line[4] == '=')
                day.dayKeys[k] = trimmed(line.sliced(5));
        if (ended) {
            if (line == QByteArrayView("[ETP]"))
                day.legAfterEnd = true;
            continue;
        }
        if (line == QByteArrayView("[JOS]") || line == QByteArrayView("[ETP]") || line == QByteArrayView("[TTL]")) {
            closePiece();
            leg = line == QByteArrayView("[ETP]");
            ended = line == QByteArrayView("[TTL]");
        } else if (line.startsWith("NAEP=")) {
            kinds.push_back(trimmed(line.sliced(5)));
        } else if (line.startsWith("NUMA=")) {
            numbers.push_back(trimmed(line.sliced(5)));
        }
    }
    if (!ended)
        closePiece();
    return day;
}

// The train numbers a day file holds (line 53 of each of its six train-line
// groups of 32 lines), and its count of lines.
qsizetype trainNumbersOf(const QByteArray &file, std::vector<QByteArrayView> *numbers)
{
    qsizetype line = 1;
    qsizetype from = 0;
    for (;;) {
        const qsizetype end = file.indexOf("\r\n", from);
        if (end < 0)
            return line - 1;
        if (line >= 53 && line <= 53 + 5 * 32 && (line - 53) % 32 == 0 && end > from)
            numbers->push_back(QByteArrayView(file).sliced(from, end - from));
        from = end + 2;
        ++line;
    }
}

// The text is these bytes read as Windows-1252.
bool sameText(const QString &text, QByteArrayView bytes)
{
    if (text.size() != bytes.size())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (cp1252Code(text[i]) != static_cast<unsigned char>(bytes[i]))
            return false;
    return true;
}

// Entries of the report that name days.
qsizetype namedIn(const ConversionReport &r)
{
    qsizetype n = 0;
    for (const QStringList *l : {&r.failed, &r.merged, &r.unnumbered, &r.noPeriod, &r.daysWithControlCharacters,
                                 &r.daysWithLinesNotUnderstood, &r.daysWithLegsNotConverted, &r.otherRoster})
        n += l->size();
    return n;
}

// A C0 control, DEL, or a byte with no character in Windows-1252 (it reads
// as a C1 control).
bool isControlByte(char c)
{
    const auto b = static_cast<unsigned char>(c);
    return b < 0x20 || b == 0x7F || b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));

    RosterHeader header;
    if (readRosterHeader(bytes, &header)) {
        if (header.periods < 0 || header.periods > 6)
            __builtin_trap();
        if (!bytes.startsWith("[RLT]"))
            __builtin_trap();
    }

    ConversionRequest request;
    request.exportBytes = bytes;
    request.period = QStringLiteral("A");
    request.roster = header.roster;
    request.criteria[0] = ConversionCriterion({QStringLiteral("1"), QStringLiteral("TER"), QStringLiteral("AB"),
                                               QStringLiteral("ST")});
    request.today = QDate(2004, 1, 1);
    ConversionReport report;
    DayTriage triage(request, report);
    int lastHeader = 0;
    const std::vector<QByteArrayView> lines = linesOf(bytes);
    // Each day written, checked against the bytes once the next day tells
    // where it ends.
    struct Written {
        qsizetype line;
        QList<DutyLeg> legs;
        QList<QByteArray> trains;   // the train numbers of its day files
        qsizetype converterTrains;
        qsizetype tasks;
        bool trainsLeftOut;
        std::array<QString, 4> dayValues;   // in the order of kDayKeys
        QStringList missingKeys;
    };
    std::vector<Written> written;
    std::vector<qsizetype> dayLines;
    readDutyDays(bytes, [&](const DutyDay &day) {
        // Days are handed in file order: a further header never goes back.
        if (day.laterRosterHeaders < lastHeader)
            __builtin_trap();
        lastHeader = day.laterRosterHeaders;
        if (day.line > 0) {
            if (!dayLines.empty() && day.line <= dayLines.back())
                __builtin_trap();
            dayLines.push_back(day.line);
        }
        const qsizetype named = namedIn(report);
        const std::optional<ConvertedDay> d = triage.take(day);
        if (!d) {
            // Left out without a word: only the header, another period's
            // day, or any day when the roster number is damaged.
            if (namedIn(report) > named || report.rosterHoldsControlCharacters || (day.line == 0 && day.nujs.isEmpty()))
                return;
            for (QString n : day.numbers + QStringList{day.nujs}) {
                n.removeIf(isControlCharacter);
                if (n.endsWith(u'A'))
                    __builtin_trap();
            }
            return;
        }
        if (day.line == 0 || !day.nujs.endsWith(u'A') || d->tasks.size() + d->trains.size() > day.legs.size())
            __builtin_trap();

        const QString number = d->nujs.chopped(1);
        if (!isPlainFileName(number))
            return;   // named as failed when written
        const ConvertedDayFiles files = convertedDayFiles(*d, number, request.roster, request.today);
        if (files.files.isEmpty() || files.files.size() > 2)
            __builtin_trap();
        // What does not fit on two sheets is said (the day is named as
        // written in part).
        if (files.trainsLeftOut != (d->trains.size() > kMaxTrains) || files.tasksLeftOut != (d->tasks.size() > kTaskRows))
            __builtin_trap();
        Written w{day.line, day.legs, {}, d->trains.size(), d->tasks.size(), files.trainsLeftOut,
                  {d->hdjs, d->hfjs, d->ldjs, d->lfjs}, d->missingKeys};
        for (const ConvertedFile &f : files.files) {
            if (!isPlainFileName(f.name) || !f.bytes.endsWith("\r\n"))
                __builtin_trap();
            // 451 lines, the km block of at most six trains, nothing more.
            std::vector<QByteArrayView> numbers;
            const qsizetype count = trainNumbersOf(f.bytes, &numbers);
            if (count < 453 || count > 459)
                __builtin_trap();
            if (std::any_of(f.bytes.cbegin(), f.bytes.cend(),
                            [](char c) { return isControlByte(c) && c != '\r' && c != '\n'; }))
                __builtin_trap();
            for (QByteArrayView n : numbers)
                w.trains.append(n.toByteArray());
        }
        written.push_back(std::move(w));
    });

    // No train number stands outside the days: in the header, or in
    // another roster's header, it begins a day whose "[JOS]" was lost.
    {
        size_t next = 0;
        bool inDay = false;
        for (size_t i = 0; i < lines.size(); ++i) {
            if (next < dayLines.size() && size_t(dayLines[next]) == i + 1) {
                inDay = true;
                ++next;
            }
            if (lines[i] == QByteArrayView("[RLT]"))
                inDay = false;
            else if (!inDay && lines[i].startsWith("NUMA="))
                __builtin_trap();
        }
    }

    // Every train of a day written is on one of its train lines, each once,
    // and every leg is a train, a task, or of a kind the converter does not
    // know; a day that would lack one is named instead.
    for (const Written &w : written) {
        const auto at = std::upper_bound(dayLines.cbegin(), dayLines.cend(), w.line);
        const size_t end = at == dayLines.cend() ? lines.size() : size_t(*at - 1);
        DayInBytes day = dayInBytes(lines, size_t(w.line - 1), end);
        if (day.legAfterEnd || day.legWithoutKind || day.rosterHeaderKey || day.legs.size() != size_t(w.legs.size()))
            __builtin_trap();
        for (size_t i = 0; i < day.legs.size(); ++i)
            if (!sameText(w.legs[qsizetype(i)].kind, day.legs[i].kind)
                || !sameText(w.legs[qsizetype(i)].number, day.legs[i].number))
                __builtin_trap();
        if (w.tasks != day.tasks || size_t(w.converterTrains) != day.trains.size())
            __builtin_trap();
        for (size_t k = 0; k < kDayKeys.size(); ++k) {
            const bool named = w.missingKeys.contains(QLatin1String(kDayKeys[k]));
            if (day.dayKeys[k] ? named || !sameText(w.dayValues[k], *day.dayKeys[k])
                               : !named || !w.dayValues[k].isEmpty())
                __builtin_trap();
        }
        if (w.trainsLeftOut)
            continue;
        std::vector<QByteArrayView> files(w.trains.cbegin(), w.trains.cend());
        std::sort(day.trains.begin(), day.trains.end());
        std::sort(files.begin(), files.end());
        if (files != day.trains)
            __builtin_trap();
    }
    return 0;
}
