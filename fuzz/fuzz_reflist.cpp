// The reference-list reader and its duplicate-free append.
#include "fuzzsupport.h"
#include "core/reflists.h"

using namespace vopal;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::Scratch &s = fuzz::scratch();
    s.put(s.data(kListeGares), data, size);
    bool ok = false;
    const QStringList items = readList(kListeGares, &ok);
    SaveListeGares(QStringLiteral("paris nord"));
    if (ok && !listHas(kListeGares, QStringLiteral("PARISNORD")))
        __builtin_trap();
    // Lists are kept: every earlier item is still there after the append.
    const QStringList after = readList(kListeGares);
    if (ok && after.mid(0, items.size()) != items)
        __builtin_trap();
    return 0;
}
