// The day-file reader over arbitrary bytes: a loaded day or the day-file
// message, never a crash or a hang.
#include "fuzzsupport.h"
#include "core/dayfile.h"
#include "support/fakeeditor.h"

using namespace vopal;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::Scratch &s = fuzz::scratch();
    test::FakeEditor editor;
    g_DayFilePath = s.data(QStringLiteral("12.txt"));
    s.put(g_DayFilePath, data, size);
    const bool ok = OuvreFichier();
    // Either the whole day was read, or the driver was told and the error set.
    if (ok != (g_LoadError == 0))
        __builtin_trap();
    if (!ok && s.dialogs.messageTitles().isEmpty())
        __builtin_trap();
    // Spare boxes are never filled from a file.
    for (int b = 273; b <= 325; ++b)
        if (!g_BoxValues[b].isEmpty())
            __builtin_trap();
    return 0;
}
