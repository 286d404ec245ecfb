/*
 * Forwards each shorthand to its slot in the single Services object, which is built on the first
 * call; a slot that is not set makes the call do nothing.
 */
#include "services.h"
#include "shared.h"

namespace vopal {

Services &services()
{
    static Services s;
    return s;
}

void ensurePrintTableLoaded()
{
    if (services().ensurePrintTableLoaded)
        services().ensurePrintTableLoaded();
}

void reloadPrintTable()
{
    if (services().reloadPrintTable)
        services().reloadPrintTable();
}

void unloadVerso()
{
    if (services().unloadVerso)
        services().unloadVerso();
    // Cleared after the service has run, and also when no service is set.
    g_Verso.clear();
    g_TrainLinesH.clear();
    g_ObsLinesH.clear();
}

void hideVerso()
{
    if (services().hideVerso)
        services().hideVerso();
}

void closeRectoPreview()
{
    if (services().closeRectoPreview)
        services().closeRectoPreview();
}

} // namespace vopal
