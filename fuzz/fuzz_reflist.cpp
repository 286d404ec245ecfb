// The reference-list reading and its duplicate-free append, over arbitrary
// file bytes, in memory.
#include "core/reflists.h"
#include "platform/textfile.h"

#include <cstdint>

using namespace vopal;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const QStringList items = splitLines(bytes);
    QStringList lines = items;
    const QString station = stationItem(QStringLiteral("paris nord"));
    const bool appended = appendIfMissing(lines, station);
    // Lists are kept: every earlier item is still there after the append,
    // the new one once at the end, and the file written reads back the same.
    if (lines.mid(0, items.size()) != items || !lines.contains(station))
        __builtin_trap();
    if (appended != !items.contains(station) || appendIfMissing(lines, station))
        __builtin_trap();
    if (splitLines(joinLines(lines)) != lines)
        __builtin_trap();
    return 0;
}
