#include "voltaneexport.h"
#include "platform/cp1252.h"
#include "platform/numbers.h"
#include "platform/text.h"

#include <QByteArrayView>
#include <QFile>
#include <algorithm>
#include <cstring>
#include <utility>

namespace vopal {

namespace {

// Walks the lines of the bytes: a line ends at CR LF, CR or LF; a last line
// without an end still counts. The end-of-file mark (0x1A) that old DOS and
// Windows text files carry after their last line marks the end, and is no
// line of its own nor a character of the last one.
class LineWalker {
public:
    explicit LineWalker(const QByteArray &bytes) : m_bytes(bytes)
    {
        while (m_bytes.endsWith('\x1a'))
            m_bytes.chop(1);
    }
    bool next(QByteArrayView *line)
    {
        const qsizetype n = m_bytes.size();
        if (m_pos >= n)
            return false;
        const qsizetype end = qMin(nextOf('\r', m_nextCr), nextOf('\n', m_nextLf));
        *line = m_bytes.sliced(m_pos, end - m_pos);
        m_pos = end;
        if (m_pos < n) {
            if (m_bytes[m_pos] == '\r' && m_pos + 1 < n && m_bytes[m_pos + 1] == '\n')
                ++m_pos;
            ++m_pos;
        }
        return true;
    }

private:
    // Where the next byte c stands from the current place on (the size
    // when there is none), found by the library's search and kept until
    // the walk passes it: each byte is looked at once for each of them.
    qsizetype nextOf(char c, qsizetype &found)
    {
        if (found < m_pos) {
            const void *at = std::memchr(m_bytes.data() + m_pos, c, size_t(m_bytes.size() - m_pos));
            found = at ? static_cast<const char *>(at) - m_bytes.data() : m_bytes.size();
        }
        return found;
    }

    QByteArrayView m_bytes;
    qsizetype m_pos = 0;
    qsizetype m_nextCr = -1;
    qsizetype m_nextLf = -1;
};

bool isSectionLine(QByteArrayView line)
{
    if (line.size() != 5 || line.front() != '[')
        return false;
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

QString decoded(QByteArrayView bytes)
{
    return fromCp1252(QByteArray::fromRawData(bytes.data(), bytes.size()));
}

// Characters 6 to the end of a key line, as they stand.
QString rawValue(QByteArrayView line)
{
    return line.size() > 5 ? decoded(line.sliced(5)) : QString();
}

// The date of a DDAn or DFAn line, day/month/year from fixed places; short
// values give short or empty parts.
QString headerDate(QByteArrayView line)
{
    auto part = [&](qsizetype from, qsizetype length) {
        return from >= line.size() ? QByteArrayView() : line.sliced(from, qMin(length, line.size() - from));
    };
    QByteArray date;
    date.reserve(10);
    date.append(part(11, 2)).append('/').append(part(9, 2)).append('/').append(part(5, 4));
    return fromCp1252(date);
}

// The period n (1 to 6) of a DDAn or DFAn line of a roster's header; 0 for
// any other line.
int periodOfDateLine(QByteArrayView line)
{
    if (line.size() < 4 || !(line.startsWith("DDA") || line.startsWith("DFA")))
        return 0;
    return line[3] >= '1' && line[3] <= '6' ? line[3] - '0' : 0;
}

// The keys of a roster's header (ROUL, LIEU, DDA1 to DDA6, DFA1 to DFA6),
// which no day carries.
bool isHeaderKey(QByteArrayView line)
{
    return line.startsWith("ROUL") || line.startsWith("LIEU") || periodOfDateLine(line) > 0;
}

// Appends a value padded with blanks to its width (never cut).
void appendPadded(QString &text, const QString &value, int width)
{
    text += value;
    if (value.size() < width)
        text.resize(text.size() + width - value.size(), u' ');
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
        } else if (const int n = periodOfDateLine(line)) {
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
    r.reserve(40 + sortTime.size() + kind.size() + number.size() + departure.size() + arrival.size() + from.size()
              + to.size() + km.size());
    appendPadded(r, sortTime, 4);
    r += u' ';
    appendPadded(r, effectiveKind(), 1);
    r += u' ';
    appendPadded(r, number, 7);
    r += u' ';
    appendPadded(r, departure, 4);
    r += u' ';
    appendPadded(r, arrival, 4);
    r += u' ';
    appendPadded(r, from, 3);
    r += u' ';
    appendPadded(r, to, 3);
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

namespace {

// The keys of the day reader.
enum class Key { NUJS, HDJS, HFJS, LDJS, LFJS, NAEP, NUMA, HDEP, HFEP, LDEP, LARR, NBKM, COAC, Unused };

bool isDayKey(Key key)
{
    return key <= Key::LFJS;
}

// The keys a leg carries, but for its activity code, which outside the legs
// is the day's own.
bool isLegKey(Key key)
{
    return key >= Key::NAEP && key <= Key::NBKM;
}

// One bit a key, to note which keys were met.
unsigned bit(Key key)
{
    return 1u << unsigned(key);
}

// The key of a key line: its first four characters. Keys the conversion
// makes no use of (LBUP, LBET, EQP1, PREP and any other) are Unused.
Key keyOf(QByteArrayView line)
{
    static constexpr std::pair<const char *, Key> kKeys[] = {
        {"NUJS", Key::NUJS}, {"HDJS", Key::HDJS}, {"HFJS", Key::HFJS}, {"LDJS", Key::LDJS}, {"LFJS", Key::LFJS},
        {"NAEP", Key::NAEP}, {"NUMA", Key::NUMA}, {"HDEP", Key::HDEP}, {"HFEP", Key::HFEP}, {"LDEP", Key::LDEP},
        {"LARR", Key::LARR}, {"NBKM", Key::NBKM}, {"COAC", Key::COAC}};
    const QByteArrayView name = line.first(4);
    for (const auto &[text, key] : kKeys)
        if (name == QByteArrayView(text, 4))
            return key;
    return Key::Unused;
}

// Characters 6 to the end of a key line, without the blanks around them.
QString trimmedValue(QByteArrayView line)
{
    QByteArrayView v = line.sliced(5);
    while (!v.isEmpty() && v.front() == ' ')
        v = v.sliced(1);
    while (!v.isEmpty() && v.back() == ' ')
        v.chop(1);
    return decoded(v);
}

// A byte that reads as a control character (isControlCharacter): C0, DEL,
// and the five bytes that have no character in Windows-1252.
bool holdsControlBytes(QByteArrayView line)
{
    return std::any_of(line.begin(), line.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b < 0x20 || b == 0x7F || b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
    });
}

// Reads the days of an export line by line. What a line means depends on
// the section the reader stands in, that is on the last section line read.
class DutyDayReader {
public:
    explicit DutyDayReader(const std::function<void(const DutyDay &)> &onDay) : m_onDay(onDay) {}

    void read(QByteArrayView line);
    // The end of the file: the day being read ends with it, and so does the
    // header of an export without days.
    void end();

private:
    enum class Section {
        Header,       // from "[RLT]" on line 1: the roster's header, which is no day
        Day,          // from a "[JOS]": the day's own keys, before its first leg
        Leg,          // from an "[ETP]": the keys of one leg
        End,          // from the day's "[TTL]" to the next "[JOS]": nothing more of the day's legs
        OtherHeader,  // from a further "[RLT]": another roster's header, which gives no day
    };

    bool inDay() const { return m_section == Section::Day || m_section == Section::Leg || m_section == Section::End; }
    bool inHeader() const { return m_section == Section::Header || m_section == Section::OtherHeader; }
    void sectionLine(QByteArrayView line);
    void keyLine(QByteArrayView line);
    void beginDay();
    void beginDayWhoseJosWasLost();
    void beginOtherHeader();
    void finishDay();
    void beginLeg();
    void notUnderstood(qsizetype at, bool withControl = false);

    const std::function<void(const DutyDay &)> &m_onDay;
    Section m_section = Section::Header;
    // The day being read (in the header, the header: nothing of it is kept).
    DutyDay m_day;
    // The day keys met since the day began: one met again is a second
    // day's, whose "[JOS]" is missing.
    unsigned m_dayKeysMet = 0;
    // The leg keys met in the leg being read, and those met in the day's
    // lines outside its legs (before its first "[ETP]" and after its
    // "[TTL]"): one value each, a second one would replace the first.
    unsigned m_legKeysMet = 0;
    unsigned m_keysOutsideLegs = 0;
    qsizetype m_line = 0;          // the line being read (from 1)
    // Nothing since the day's "[JOS]" but empty lines: a "[JOS]" now opens
    // the same day, as one written twice does.
    bool m_bareDay = false;
};

void DutyDayReader::read(QByteArrayView line)
{
    ++m_line;
    // An empty line, or one of blanks and tabs only, is no line of the
    // format: it is passed over wherever it stands. Where it stands for a section line
    // wiped out, the keys around it tell (a leg's key met twice in one leg,
    // a day's key met twice in one day, a leg's key outside the legs, a
    // header's key inside a day, a day without its "[TTL]").
    if (std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t'; }))
        return;
    const bool jos = line == QByteArrayView("[JOS]");
    if (!jos)
        m_bareDay = false;
    if (isSectionLine(line))
        sectionLine(line);
    else if (isKeyLine(line))
        keyLine(line);
    else if (inDay())
        notUnderstood(m_line, holdsControlBytes(line));
}

void DutyDayReader::sectionLine(QByteArrayView line)
{
    if (line == QByteArrayView("[RLT]")) {
        // Line 1 opens the export's own header. A further one opens another
        // roster's: the day being read ends here, whole or not, and never
        // takes that roster's lines or days, which carry its number.
        if (m_line == 1)
            return;
        if (inDay())
            finishDay();
        beginOtherHeader();
    } else if (line == QByteArrayView("[JOS]")) {
        // The same line twice, or with only empty lines between, opens one
        // day: a block of nothing is no day.
        if (m_section == Section::Day && m_bareDay)
            return;
        // A "[JOS]" ends the day before even when its "[TTL]" is missing:
        // read on, the next day would take its place and its legs.
        if (inDay())
            finishDay();
        beginDay();
        m_bareDay = true;
    } else if (line == QByteArrayView("[ETP]")) {
        switch (m_section) {
        case Section::Header:
        case Section::OtherHeader:
            beginDayWhoseJosWasLost();
            beginLeg();
            break;
        case Section::Day:
        case Section::Leg:
            beginLeg();
            break;
        case Section::End:
            if (m_day.legAfterEndAt == 0)
                m_day.legAfterEndAt = m_line;
            break;
        }
    } else if (line == QByteArrayView("[TTL]")) {
        if (m_section == Section::Day || m_section == Section::Leg)
            m_section = Section::End;
    }
}

void DutyDayReader::keyLine(QByteArrayView line)
{
    const Key key = keyOf(line);
    if (inDay() && isHeaderKey(line)) {
        // A roster's header key inside a day: another roster's header
        // whose "[RLT]" line was lost. The day it stands in may have lost
        // lines with it, and the days after it are that roster's, which
        // must never be written under this one's number.
        notUnderstood(m_line);
        finishDay();
        beginOtherHeader();
    }
    if (inHeader()) {
        // The header's own keys (ROUL, LIEU, the periods) are the header
        // reader's. A leg's key there begins a day, and so does a day key
        // in the export's own header; another roster's days are named
        // apart, and only a train there would be lost without a word.
        const bool other = m_section == Section::OtherHeader;
        if (!isLegKey(key) && (other || !isDayKey(key))) {
            if (other && line.startsWith("ROUL"))
                m_day.headerRoster = rawValue(line);
            return;
        }
        beginDayWhoseJosWasLost();
    }
    if (key == Key::Unused)
        return;
    if (isDayKey(key)) {
        if (m_dayKeysMet & bit(key))
            m_day.merged = true;
        m_dayKeysMet |= bit(key);
        const QString value = trimmedValue(line);
        switch (key) {
        case Key::NUJS:
            m_day.nujs = value;
            m_day.numbers.append(value);
            break;
        case Key::HDJS: m_day.hdjs = value; break;
        case Key::HFJS: m_day.hfjs = value; break;
        case Key::LDJS: m_day.ldjs = value; break;
        case Key::LFJS: m_day.lfjs = value; break;
        default: break;
        }
        return;
    }
    // A leg's key outside a leg is a leg whose "[ETP]" line was lost (or
    // one after the day's "[TTL]"): read on, its train would be dropped
    // without a word. Only the activity code stands outside the legs, as
    // the day's own.
    if (m_section != Section::Leg && isLegKey(key)) {
        // The keys of a leg after the day's "[TTL]" are that leg's, named
        // with it.
        if (m_section != Section::End || m_day.legAfterEndAt == 0)
            notUnderstood(m_line);
        return;
    }
    unsigned &met = m_section == Section::Leg ? m_legKeysMet : m_keysOutsideLegs;
    if (met & bit(key))
        notUnderstood(m_line);
    met |= bit(key);
    const QString value = trimmedValue(line);
    // The day's activity code serves its R legs without one of their own.
    if (key == Key::COAC)
        m_day.lastActivity = value;
    if (m_section != Section::Leg)
        return;
    DutyLeg &leg = m_day.legs.last();
    switch (key) {
    case Key::NAEP: leg.kind = value; break;
    case Key::NUMA: leg.number = value; break;
    case Key::HDEP: leg.departure = value; break;
    case Key::HFEP: leg.arrival = value; break;
    case Key::LDEP: leg.from = value; break;
    case Key::LARR: leg.to = value; break;
    case Key::NBKM: leg.km = value; break;
    case Key::COAC: leg.activity = value; break;
    default: break;
    }
}

// A further roster's header: the days after it are that roster's.
void DutyDayReader::beginOtherHeader()
{
    m_section = Section::OtherHeader;
    ++m_day.laterRosterHeaders;
    m_day.headerRoster.clear();
}

void DutyDayReader::beginDay()
{
    m_section = Section::Day;
    m_day.line = m_line;
}

// A day key or a leg before the first "[JOS]": a day begins here whose
// "[JOS]" line was lost. Its lines cannot be told from the header's: it is
// named from this line (as not understood), and the first day neither
// takes its legs nor mixes with it.
void DutyDayReader::beginDayWhoseJosWasLost()
{
    beginDay();
    notUnderstood(m_line);
}

void DutyDayReader::finishDay()
{
    m_day.unclosed = inDay() && m_section != Section::End;
    if (inDay())
        for (const auto &[name, key] : {std::pair{"HDJS", Key::HDJS}, std::pair{"HFJS", Key::HFJS},
                                        std::pair{"LDJS", Key::LDJS}, std::pair{"LFJS", Key::LFJS}})
            if (!(m_dayKeysMet & bit(key)))
                m_day.missingKeys.append(QLatin1String(name));
    // A leg that starts before its day's start time runs after midnight. The
    // day's own start time, wherever its line stands in the day: a day
    // without one has no leg after midnight.
    const double start = valNumber(m_day.hdjs);
    for (DutyLeg &leg : m_day.legs) {
        const double dep = valNumber(leg.departure);
        leg.sortTime = start > dep ? formatNumber(dep + 2400) : leg.departure;
    }
    m_onDay(m_day);
    // The next day takes nothing of this one but the roster it is in: a
    // value of the day before would stand in that day's file as its own.
    DutyDay next;
    next.laterRosterHeaders = m_day.laterRosterHeaders;
    next.headerRoster = m_day.headerRoster;
    m_day = std::move(next);
    m_dayKeysMet = 0;
    m_legKeysMet = 0;
    m_keysOutsideLegs = 0;
}

// A leg starts with nothing of the leg before: a leg that lacks a key has no
// value for it, never the leg before's, which would give a train another
// train's km.
void DutyDayReader::beginLeg()
{
    m_section = Section::Leg;
    DutyLeg leg;
    leg.line = m_line;
    m_day.legs.append(std::move(leg));
    m_legKeysMet = 0;
}

void DutyDayReader::notUnderstood(qsizetype at, bool withControl)
{
    if (m_day.notUnderstoodAt == 0)
        m_day.notUnderstoodAt = at;
    m_day.controlInLineNotUnderstood = m_day.controlInLineNotUnderstood || withControl;
}

void DutyDayReader::end()
{
    // Cut before its "[TTL]", the last day may lack legs that the export held.
    if (m_line > 0 && m_section != Section::OtherHeader)
        finishDay();
}

} // namespace

void readDutyDays(const QByteArray &bytes, const std::function<void(const DutyDay &)> &onDay)
{
    DutyDayReader reader(onDay);
    LineWalker in(bytes);
    QByteArrayView line;
    while (in.next(&line))
        reader.read(line);
    reader.end();
}

QList<DutyDay> readDutyDays(const QByteArray &bytes)
{
    QList<DutyDay> days;
    readDutyDays(bytes, [&](const DutyDay &d) { days.append(d); });
    return days;
}

} // namespace vopal
