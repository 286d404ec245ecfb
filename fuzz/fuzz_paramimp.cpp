// The print position table loader over arbitrary file bytes: a loaded table or
// the defaults, never a crash; a damaged file is kept aside before the defaults.
#include "fuzzsupport.h"
#include "printing/positiontable.h"

using namespace vopal;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::Scratch &s = fuzz::scratch();
    resetPrintTable();
    QFile::remove(paramBackupPath());
    s.put(paramFilePath(), data, size);
    ChargeParaImp();
    // Every entry is a number text or anything the file held; the table is usable.
    for (int i = 0; i <= 102; ++i) {
        paramH(i);
        paramV(i);
    }
    if (g_ParamH.size() != 103 || g_ParamV.size() != 103)
        __builtin_trap();
    return 0;
}
