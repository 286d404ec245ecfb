#include "engineedit.h"
#include "core/editorhost.h"
#include "core/engine.h"
#include "core/shared.h"

namespace vopal {

void Traitement_Engins()
{
    if (!normaliseEngineBox(g_BoxValues, g_CurrentBoxNumber))
        return;
    if (EditorHost *e = activeEditor())
        e->redraw();
}

} // namespace vopal
