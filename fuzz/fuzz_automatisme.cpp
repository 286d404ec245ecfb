// The automatism store read by the lookup, over arbitrary file bytes.
#include "fuzzsupport.h"
#include "automatisms/lookup.h"
#include "automatisms/store.h"
#include "support/fakeeditor.h"

using namespace vopal;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::Scratch &s = fuzz::scratch();
    test::FakeEditor editor;
    s.put(s.data(QStringLiteral("Automatisme.ini")), data, size);
    for (const char *number : {"12345", "1", "Train", " 7 "}) {
        resetShared();
        g_BaseFolder = s.base();
        g_CurrentBoxNumber = 94;
        g_BoxValues[93] = QStringLiteral("x");
        g_BoxValues[94] = QString::fromLatin1(number);
        Automatisme();
        // Marks are never filled from an automatism.
        if (g_BoxValues[93] != QStringLiteral("x"))
            __builtin_trap();
    }
    automatismNumbers();
    automatismCount();
    return 0;
}
