// The roster export readers over arbitrary bytes: the header is read or the
// file refused, every duty day is classified and turned into day files in
// memory, never a crash, a hang or a file of the wrong shape, never a
// control character in the file of a day that was not found damaged, and
// never a day let through whose legs are not one for each of its "[ETP]"
// lines, each with the train number of its own block.
#include "conversion/dayconversion.h"
#include "conversion/voltaneexport.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "platform/text.h"

#include <cstdint>
#include <vector>

using namespace vopal;

namespace {

// The lines of the bytes, ended by CR LF, CR or LF, as the export is read.
std::vector<QByteArrayView> linesOf(const QByteArray &bytes)
{
    std::vector<QByteArrayView> lines;
    qsizetype from = 0;
    const qsizetype n = bytes.size();
    while (from < n) {
        qsizetype end = from;
        while (end < n && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        lines.push_back(QByteArrayView(bytes).sliced(from, end - from));
        from = end + (end + 1 < n && bytes[end] == '\r' && bytes[end + 1] == '\n' ? 2 : 1);
    }
    return lines;
}

// A day the conversion would write: no damage of any kind found in it.
bool letThrough(const DutyDay &day)
{
    return day.line > 0 && !day.nujs.isEmpty() && !day.merged && !day.unclosed && day.laterRosterHeaders == 0
        && day.notUnderstoodAt == 0 && !day.holdsControlCharacters();
}

// The day's lines from its "[JOS]" to its "[TTL]": every line opening with
// "[" is a section line, and each "[ETP]" opens the next leg, whose number
// is that of the one NUMA line of its block, if any.
bool legsMatchTheirBlocks(const DutyDay &day, const std::vector<QByteArrayView> &lines)
{
    qsizetype leg = -1;
    bool numbered = false;
    for (size_t i = size_t(day.line); i < lines.size(); ++i) {
        const QByteArrayView line = lines[i];
        if (line.startsWith('[')) {
            const bool end = line == QByteArrayView("[TTL]");
            if (!end && line != QByteArrayView("[ETP]"))
                return false;
            if (leg >= 0 && !numbered && !day.legs[leg].number.isEmpty())
                return false;
            if (end)
                return leg + 1 == day.legs.size();
            if (++leg >= day.legs.size())
                return false;
            numbered = false;
        } else if (leg >= 0 && line.contains("NUMA")) {
            const QString number =
                line.size() > 5 ? trimBlanks(fromCp1252(line.sliced(5).toByteArray())) : QString();
            if (numbered || day.legs[leg].number != number)
                return false;
            numbered = true;
        }
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    RosterHeader header;
    if (readRosterHeader(bytes, &header)) {
        if (header.periods < 0 || header.periods > 6)
            __builtin_trap();
        if (!bytes.startsWith("[RLT]"))
            __builtin_trap();
    }

    ConversionCriteria criteria;
    criteria[0] = ConversionCriterion({QStringLiteral("1"), QStringLiteral("TER"), QStringLiteral("AB"),
                                       QStringLiteral("ST")});
    // A day the conversion lets through (no control character in its
    // values nor in the roster number) gives files that hold none either.
    const bool rosterClean = !holdsControlCharacters(header.roster);
    int lastHeader = 0;
    const std::vector<QByteArrayView> lines = linesOf(bytes);
    readDutyDays(bytes, [&](const DutyDay &day) {
        // Days are handed in file order: a further header never goes back.
        if (day.laterRosterHeaders < lastHeader)
            __builtin_trap();
        lastHeader = day.laterRosterHeaders;
        if (letThrough(day) && !legsMatchTheirBlocks(day, lines))
            __builtin_trap();
        const ConvertedDay d = classifyDay(day, criteria);
        if (d.tasks.size() + d.trains.size() > day.legs.size())
            __builtin_trap();
        const QString number = d.nujs.chopped(qMin<qsizetype>(1, d.nujs.size()));
        if (!isPlainFileName(number))
            return;
        const ConvertedDayFiles files = convertedDayFiles(d, number, header.roster, QDate(2004, 1, 1));
        if (files.files.isEmpty() || files.files.size() > 2)
            __builtin_trap();
        for (const ConvertedFile &f : files.files) {
            if (!isPlainFileName(f.name) || !f.bytes.endsWith("\r\n"))
                __builtin_trap();
            // 451 lines, the km block of at most six trains, nothing more.
            const qsizetype lines = f.bytes.count("\r\n");
            if (lines < 453 || lines > 459)
                __builtin_trap();
            if (rosterClean && !day.holdsControlCharacters()) {
                QByteArray text = f.bytes;
                text.replace("\r\n", "");
                // C0 controls, DEL, and the bytes that have no character in
                // Windows-1252 (they read as C1 controls).
                for (const char c : std::as_const(text)) {
                    const auto b = static_cast<unsigned char>(c);
                    if (b < 0x20 || b == 0x7F || b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D)
                        __builtin_trap();
                }
            }
        }
    });
    return 0;
}
