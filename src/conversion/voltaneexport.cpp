#include "voltaneexport.h"
#include "platform/cp1252.h"
#include "platform/numbers.h"
#include "platform/text.h"

#include <QByteArrayView>
#include <QFile>
#include <algorithm>
#include <optional>

namespace vopal {

namespace {

// Walks the lines of the bytes: a line ends at CR LF, CR or LF; a last line
// without an end still counts.
class LineWalker {
public:
    explicit LineWalker(const QByteArray &bytes) : m_bytes(bytes) {}
    bool next(QByteArrayView *line)
    {
        const qsizetype n = m_bytes.size();
        if (m_pos >= n)
            return false;
        const char *data = m_bytes.constData();
        qsizetype i = m_pos;
        while (i < n && data[i] != '\r' && data[i] != '\n')
            ++i;
        *line = QByteArrayView(data + m_pos, i - m_pos);
        if (i < n) {
            if (data[i] == '\r' && i + 1 < n && data[i + 1] == '\n')
                ++i;
            ++i;
        }
        m_pos = i;
        return true;
    }
    bool atEnd() const { return m_pos >= m_bytes.size(); }

private:
    const QByteArray &m_bytes;
    qsizetype m_pos = 0;
};

bool isSectionLine(QByteArrayView line)
{
    for (const char *section : {"[RLT]", "[JOS]", "[ETP]", "[TTL]"})
        if (line == QByteArrayView(section))
            return true;
    return false;
}

// A key of four capitals or digits ("NUJS", "EQP1"), then "=". Keys the day
// reader makes no use of are key lines all the same.
bool isKeyLine(QByteArrayView line)
{
    if (line.size() < 5 || line[4] != '=')
        return false;
    return std::all_of(line.begin(), line.begin() + 4,
                       [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
}

// Characters 6 to the end of a key line, as they stand.
QString rawValue(QByteArrayView line)
{
    return line.size() > 5 ? fromCp1252(line.sliced(5).toByteArray()) : QString();
}

// The date of a DDAn or DFAn line, day/month/year from fixed places; short
// values give short or empty parts.
QString headerDate(QByteArrayView line)
{
    auto part = [&](qsizetype from, qsizetype length) {
        if (from >= line.size())
            return QString();
        return fromCp1252(line.sliced(from, qMin(length, line.size() - from)).toByteArray());
    };
    return part(11, 2) + u'/' + part(9, 2) + u'/' + part(5, 4);
}

QString padded(const QString &value, int width)
{
    return value.size() >= width ? value : value + QString(width - value.size(), u' ');
}

} // namespace

ExportRead readExportFile(const QString &path, QByteArray *bytes)
{
    bytes->clear();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return ExportRead::Unreadable;
    if (f.size() > kMaxExportBytes)
        return ExportRead::TooLarge;
    // A file that grew meanwhile is still cut at the limit.
    QByteArray data = f.read(kMaxExportBytes + 1);
    if (f.error() != QFileDevice::NoError)
        return ExportRead::Unreadable;
    if (data.size() > kMaxExportBytes)
        return ExportRead::TooLarge;
    *bytes = std::move(data);
    return ExportRead::Ok;
}

bool isSwapFileName(const QString &path)
{
    return path.endsWith(QLatin1String(".SWP"), Qt::CaseSensitive);
}

bool readRosterHeader(const QByteArray &bytes, RosterHeader *header)
{
    *header = RosterHeader();
    LineWalker in(bytes);
    QByteArrayView line;
    if (!in.next(&line) || line != QByteArrayView("[RLT]"))
        return false;
    while (in.next(&line)) {
        if (line.startsWith("ROUL")) {
            header->roster = rawValue(line);
        } else if (line.startsWith("LIEU")) {
            header->place = rawValue(line);
        } else if (line.size() >= 4 && (line.startsWith("DDA") || line.startsWith("DFA"))
                   && line[3] >= '1' && line[3] <= '6') {
            const int n = line[3] - '0';
            if (line[1] == 'D') {
                header->first[n - 1] = headerDate(line);
            } else {
                header->last[n - 1] = headerDate(line);
                header->periods = n;
            }
        } else if (line == QByteArrayView("[JOS]")) {
            break;
        }
    }
    return true;
}

QString PeriodLetter(int period)
{
    if (period < 1 || period > 6)
        period = 1;
    return QString(QChar(u'A' + (period - 1)));
}

// --- duty days ---

QString DutyLeg::effectiveKind() const
{
    if (number.contains(QLatin1String("EVO")))
        return QStringLiteral("V");
    return kind.left(1);
}

QString DutyLeg::record() const
{
    QString r;
    r.reserve(40 + number.size() + km.size());
    r += padded(sortTime, 4);
    r += u' ';
    r += padded(effectiveKind(), 1);
    r += u' ';
    r += padded(number, 7);
    r += u' ';
    r += padded(departure, 4);
    r += u' ';
    r += padded(arrival, 4);
    r += u' ';
    r += padded(from, 3);
    r += u' ';
    r += padded(to, 3);
    r += QLatin1String("  ");
    r += km;
    r += u' ';
    return r;
}

bool holdsControlCharacters(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), isControlCharacter);
}

bool DutyDay::holdsControlCharacters() const
{
    using vopal::holdsControlCharacters;
    if (controlInLineNotUnderstood)
        return true;
    for (const QString *v : {&nujs, &hdjs, &hfjs, &ldjs, &lfjs, &lastActivity})
        if (holdsControlCharacters(*v))
            return true;
    return std::any_of(legs.cbegin(), legs.cend(), [](const DutyLeg &l) {
        for (const QString *v : {&l.kind, &l.number, &l.departure, &l.arrival, &l.from, &l.to, &l.km, &l.activity})
            if (holdsControlCharacters(*v))
                return true;
        return false;
    });
}

void readDutyDays(const QByteArray &bytes, const std::function<void(const DutyDay &)> &onDay)
{
    // The values in force. What describes one leg (its kind, number, times,
    // stations, km and activity code) starts empty at each "[ETP]": a leg
    // that lacks a key has no value for it, never the leg before's, which
    // would give a train another train's km. The day's times and places live
    // on from day to day, its number does not: a day without one would
    // otherwise replace the day before. The day's activity code serves its R
    // legs without one.
    DutyDay day;
    DutyLeg current;
    QString activity;                          // COAC of the day, cleared after each day
    QList<std::optional<DutyLeg>> legs{std::nullopt};   // slot 0 before the first leg
    qsizetype leg = 0;
    bool closed = false;     // the day's "[TTL]" was met
    bool inDay = false;      // a "[JOS]" began the day being read
    // The day keys met since the day began, one bit each: a key met again
    // is a second day's, whose "[JOS]" is missing.
    unsigned dayKeysMet = 0;
    // The leg keys met in the leg being read, and those met in the day's
    // lines outside its legs (before its first "[ETP]" and after its
    // "[TTL]"): one value each, a second one would replace the first.
    unsigned legKeysMet = 0;
    unsigned outsideLegKeysMet = 0;
    qsizetype lineNumber = 0;
    // Between a further "[RLT]" line and the next "[JOS]": another roster's
    // header, which gives no day.
    bool inOtherHeader = false;
    // The line where a day whose "[JOS]" was lost begins, before the first
    // "[JOS]" (0: none).
    qsizetype lostJosFrom = 0;

    auto value = [](QByteArrayView line) { return trimBlanks(rawValue(line)); };

    // Forgets the lines not understood and the leg keys met so far, at the
    // end of a day and at the first "[JOS]": the header's lines belong to no day.
    auto forgetLinesRead = [&] {
        day.notUnderstoodAt = 0;
        day.controlInLineNotUnderstood = false;
        legKeysMet = 0;
        outsideLegKeysMet = 0;
    };

    auto finishDay = [&](bool unclosed) {
        DutyDay done = day;
        done.lastActivity = activity;
        done.unclosed = unclosed;
        for (qsizetype i = 1; i < legs.size(); ++i)
            if (legs[i])
                done.legs.append(*legs[i]);
        onDay(done);
        legs = {std::nullopt};
        leg = 0;
        activity.clear();
        closed = false;
        day.nujs.clear();
        day.numbers.clear();
        day.merged = false;
        dayKeysMet = 0;
        lostJosFrom = 0;
        forgetLinesRead();
    };

    auto notUnderstood = [&](qsizetype at, bool withControl) {
        if (day.notUnderstoodAt == 0)
            day.notUnderstoodAt = at;
        day.controlInLineNotUnderstood = day.controlInLineNotUnderstood || withControl;
    };
    // The first of the empty lines read last. Empty lines that end the file
    // close nothing and lose nothing; one inside a day may be a section
    // line wiped out.
    qsizetype emptySince = 0;

    LineWalker in(bytes);
    QByteArrayView line;
    while (in.next(&line)) {
        ++lineNumber;
        if (line.isEmpty()) {
            if (emptySince == 0)
                emptySince = lineNumber;
            continue;
        }
        if (emptySince > 0) {
            if (!inOtherHeader)
                notUnderstood(emptySince, false);
            emptySince = 0;
        }
        if (line == QByteArrayView("[RLT]") && lineNumber > 1) {
            // Another roster begins: the day being read ends here, whole or
            // not, and never takes that roster's lines or days.
            if (closed || inDay)
                finishDay(!closed);
            inDay = false;
            inOtherHeader = true;
            ++day.laterRosterHeaders;
            day.headerRoster.clear();
            continue;
        }
        if (inOtherHeader) {
            if (line != QByteArrayView("[JOS]")) {
                if (line.startsWith("ROUL"))
                    day.headerRoster = rawValue(line);
                continue;
            }
            inOtherHeader = false;
        }
        if (line == QByteArrayView("[JOS]")) {
            // A "[JOS]" ends the day before even when its "[TTL]" is missing:
            // read on, the next day would take its place and its legs. So
            // does a day whose "[JOS]" was lost before the first one.
            if (closed || inDay || lostJosFrom > 0)
                finishDay(!closed);
            else
                forgetLinesRead();
            inDay = true;
            day.line = lineNumber;
        }
        if (!isSectionLine(line) && !isKeyLine(line))
            notUnderstood(lineNumber, holdsControlCharacters(fromCp1252(line.toByteArray())));
        auto dayKey = [&](const char *key, unsigned bit, QString *field) {
            if (!line.contains(key))
                return false;
            if (dayKeysMet & bit)
                day.merged = true;
            dayKeysMet |= bit;
            *field = value(line);
            return true;
        };
        const unsigned dayKeysBefore = dayKeysMet;
        if (dayKey("NUJS", 1u, &day.nujs))
            day.numbers.append(day.nujs);
        dayKey("HDJS", 2u, &day.hdjs);
        dayKey("HFJS", 4u, &day.hfjs);
        dayKey("LDJS", 8u, &day.ldjs);
        dayKey("LFJS", 16u, &day.lfjs);
        // A day key or a leg before the first "[JOS]": a day begins here
        // whose "[JOS]" line was lost. Its lines cannot be told from the
        // header's: it is named from this line, never written, and the
        // first day neither takes its legs nor mixes with it.
        if (!inDay && lostJosFrom == 0 && (dayKeysMet != dayKeysBefore || line == QByteArrayView("[ETP]"))) {
            lostJosFrom = lineNumber;
            forgetLinesRead();
            notUnderstood(lineNumber, false);
            day.line = lineNumber;
        }
        if (line == QByteArrayView("[ETP]")) {
            ++leg;
            current = DutyLeg();
            legKeysMet = 0;
        }
        // A leg key taken (NUMA, LDEP and LARR are not once the day is closed).
        auto legKey = [&](const char *key, unsigned bit, bool taken = true) {
            if (!taken || !line.contains(key))
                return false;
            unsigned &met = leg > 0 && !closed ? legKeysMet : outsideLegKeysMet;
            if (met & bit)
                notUnderstood(lineNumber, false);
            met |= bit;
            return true;
        };
        if (legKey("NAEP", 1u))
            current.kind = value(line);
        if (legKey("NUMA", 2u, !closed))
            current.number = value(line);
        if (legKey("HDEP", 4u)) {
            current.departure = value(line);
            current.sortTime = current.departure;
            // A leg that starts before the day's start time runs after midnight.
            const double dep = valNumber(current.departure);
            if (valNumber(day.hdjs) > dep)
                current.sortTime = formatNumber(dep + 2400);
        }
        if (legKey("HFEP", 8u))
            current.arrival = value(line);
        if (legKey("LDEP", 16u, !closed))
            current.from = value(line);
        if (legKey("LARR", 32u, !closed))
            current.to = value(line);
        if (legKey("NBKM", 64u))
            current.km = value(line);
        if (legKey("COAC", 128u)) {
            activity = value(line);
            current.activity = activity;
        }
        if (line == QByteArrayView("[TTL]"))
            closed = true;
        if (!closed) {
            while (legs.size() <= leg)
                legs.append(std::nullopt);
            legs[leg] = current;
        }
    }
    // The last day ends with the file; cut before its "[TTL]", it may lack
    // legs that the export held.
    if (lineNumber > 0 && !inOtherHeader)
        finishDay((inDay || lostJosFrom > 0) && !closed);
}

QList<DutyDay> readDutyDays(const QByteArray &bytes)
{
    QList<DutyDay> days;
    readDutyDays(bytes, [&](const DutyDay &d) { days.append(d); });
    return days;
}

} // namespace vopal
