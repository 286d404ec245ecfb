// The automatism store read by the lookup, over arbitrary file bytes, in memory.
#include "automatisms/lookup.h"
#include "automatisms/store.h"
#include "core/boxmap.h"

#include <cstdint>

using namespace vopal;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const IniDocument store =
        IniDocument::fromBytes(QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));
    for (const char *number : {"12345", "1", "Train", " 7 "}) {
        BoxValues boxes;
        boxes[93] = QStringLiteral("x");
        boxes[94] = QString::fromLatin1(number);
        fillLineFromAutomatism(boxes, 94, store);
        // Marks are never filled from an automatism, nor the number itself.
        if (boxes[93] != QStringLiteral("x") || boxes[94] != QString::fromLatin1(number))
            __builtin_trap();
        for (int b = 0; b < kBoxCount; ++b)
            if (lineOf(b) != 1 && !boxes[size_t(b)].isEmpty())
                __builtin_trap();
    }
    return 0;
}
