// The print position table file over arbitrary bytes, in memory: a loaded
// table or the defaults over what was reached, never a crash; what the table
// writes back is a whole table and reads again as the same lines.
#include "printing/positiontable.h"
#include "platform/textfile.h"

#include <QByteArray>
#include <cstdint>

using namespace vopal;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    PrintPositionTable table;
    if (!parseParamFile(bytes, table)) {
        // What the load does with a short file: every entry but 92 gets its default.
        DefautParaImp(table);
        DefautParaImpVerso(table);
        if (!table.loaded())
            __builtin_trap();
    }
    for (int i = 0; i < kParamCount; ++i) {
        table.h(i);
        table.v(i);
    }
    const QStringList lines = table.fileLines();
    // What the table writes, its load takes whole.
    if (lines.size() != kParamFileLines || !isPositionTableFile(lines))
        __builtin_trap();
    PrintPositionTable again;
    if (!parseParamFile(joinLines(lines), again) || again.fileLines() != lines)
        __builtin_trap();
    return 0;
}
