// The day-file reader over arbitrary bytes, in memory: a loaded day or a
// refusal, never a crash or a hang, and never a box outside the file's own.
#include "core/dayfile.h"
#include "core/daymodel.h"

#include <QByteArray>
#include <cstdint>

using namespace vopal;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    // The identity block and the spare boxes hold something the file never
    // touches; the boxes a file carries start empty, as the openings leave them.
    const QString kept = QStringLiteral("kept");
    BoxValues before;
    for (int b = 0; b <= 6; ++b)
        before[size_t(b)] = kept;
    for (int b = 273; b < kBoxCount; ++b)
        before[size_t(b)] = kept;
    DayModel day;
    day.setBoxes(before);
    // Both readings of the tasks "EV", one per input.
    readDayBytes(bytes, size % 2 == 1, day);
    for (int b = 0; b <= 6; ++b)
        if (day.box(b) != kept)
            __builtin_trap();
    for (int b = 273; b < kBoxCount; ++b)
        if (day.box(b) != kept)
            __builtin_trap();
    return 0;
}
