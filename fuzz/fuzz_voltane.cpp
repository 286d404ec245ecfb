// The roster export readers over arbitrary bytes: the header is read or the
// file refused, every duty day is classified and turned into day files in
// memory, never a crash, a hang or a file of the wrong shape, and never a
// control character in the file of a day that was not found damaged.
#include "conversion/dayconversion.h"
#include "conversion/voltaneexport.h"
#include "platform/paths.h"

#include <cstdint>

using namespace vopal;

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
    readDutyDays(bytes, [&](const DutyDay &day) {
        // Days are handed in file order: a further header never goes back.
        if (day.laterRosterHeaders < lastHeader)
            __builtin_trap();
        lastHeader = day.laterRosterHeaders;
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
                for (const char c : std::as_const(text))
                    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
                        __builtin_trap();
            }
        }
    });
    return 0;
}
