// The roster export readers over arbitrary bytes: the header is read or the
// file refused, and every duty day goes through the conversion in memory,
// period A chosen. Never a crash, a hang or a file of the wrong shape, never
// a control character in a day file, and every leg of the export accounted
// for: each "[ETP]" block of a day written (from its "[JOS]" to the next
// one) is a train line with the number of its own block, a task row, or a
// leg of a kind the converter does not know; a day of period A that is not
// written is named in the report.
#include "conversion/dayconversion.h"
#include "conversion/voltaneexport.h"
#include "platform/cp1252.h"
#include "platform/paths.h"

#include <algorithm>
#include <cstdint>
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

// A "[ETP]" block as the bytes hold it: the values of its NAEP and NUMA
// lines, and whether it stands after the day's "[TTL]".
struct Block {
    QByteArrayView kind;
    QByteArrayView number;
    bool afterEnd = false;
};

// The blocks of the day whose "[JOS]" is on line `jos`: up to the next
// "[JOS]" (but for the same line written twice), the next "[RLT]" or the end.
std::vector<Block> blocksOfDay(const std::vector<QByteArrayView> &lines, qsizetype jos)
{
    std::vector<Block> blocks;
    bool ended = false;
    for (size_t i = size_t(jos); i < lines.size(); ++i) {
        const QByteArrayView line = lines[i];
        if (line == QByteArrayView("[JOS]") && i == size_t(jos))
            continue;
        if (line == QByteArrayView("[JOS]") || line == QByteArrayView("[RLT]"))
            break;
        if (line == QByteArrayView("[TTL]"))
            ended = true;
        else if (line == QByteArrayView("[ETP]"))
            blocks.push_back({{}, {}, ended});
        else if (blocks.empty() || ended)
            continue;   // keys of no leg
        else if (line.startsWith("NAEP="))
            blocks.back().kind = trimmed(line.sliced(5));
        else if (line.startsWith("NUMA="))
            blocks.back().number = trimmed(line.sliced(5));
    }
    return blocks;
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
    readDutyDays(bytes, [&](const DutyDay &day) {
        // Days are handed in file order: a further header never goes back.
        if (day.laterRosterHeaders < lastHeader)
            __builtin_trap();
        lastHeader = day.laterRosterHeaders;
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

        // Every block of the day: a train with its own number, a task, or
        // a kind the converter does not know.
        std::vector<QByteArrayView> trains;
        qsizetype tasks = 0;
        const std::vector<Block> blocks = blocksOfDay(lines, day.line);
        if (blocks.size() != size_t(day.legs.size()))
            __builtin_trap();
        for (size_t i = 0; i < blocks.size(); ++i)
            if (!sameText(day.legs[qsizetype(i)].kind, blocks[i].kind)
                || !sameText(day.legs[qsizetype(i)].number, blocks[i].number))
                __builtin_trap();
        for (const Block &b : blocks) {
            const char kind = b.number.contains("EVO") ? 'V' : b.kind.isEmpty() ? '\0' : b.kind.front();
            if (b.afterEnd || kind == '\0')
                __builtin_trap();
            if (kind == 'T' || kind == 'H') {
                if (b.number.isEmpty())
                    __builtin_trap();
                trains.push_back(b.number);
            } else if (kind == 'V' || kind == 'A' || kind == 'R') {
                ++tasks;
            }
        }
        if (size_t(d->trains.size()) != trains.size() || d->tasks.size() != tasks)
            __builtin_trap();

        const QString number = d->nujs.chopped(1);
        if (!isPlainFileName(number))
            return;   // named as failed when written
        const ConvertedDayFiles files = convertedDayFiles(*d, number, request.roster, request.today);
        if (files.files.isEmpty() || files.files.size() > 2)
            __builtin_trap();
        // What does not fit on two sheets is said (the day is named as
        // written in part); what fits is there, each train once.
        if (files.trainsLeftOut != (trains.size() > size_t(kMaxTrains)) || files.tasksLeftOut != (tasks > kTaskRows))
            __builtin_trap();
        std::vector<QByteArrayView> written;
        for (const ConvertedFile &f : files.files) {
            if (!isPlainFileName(f.name) || !f.bytes.endsWith("\r\n"))
                __builtin_trap();
            // 451 lines, the km block of at most six trains, nothing more.
            const qsizetype count = trainNumbersOf(f.bytes, &written);
            if (count < 453 || count > 459)
                __builtin_trap();
            if (std::any_of(f.bytes.cbegin(), f.bytes.cend(),
                            [](char c) { return isControlByte(c) && c != '\r' && c != '\n'; }))
                __builtin_trap();
        }
        if (!files.trainsLeftOut) {
            std::sort(trains.begin(), trains.end());
            std::sort(written.begin(), written.end());
            if (written != trains)
                __builtin_trap();
        }
    });
    return 0;
}
