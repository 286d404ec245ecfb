/*
 * Runs normaliseEngineBox on the day's boxes for the current box, and redraws the editor only when
 * it reports a change.
 */
#include "engineedit.h"
#include "editorwindow.h"
#include "core/engine.h"

namespace vopal {

void Traitement_Engins(EditorWindow &e)
{
    bool changed = false;
    const int box = e.state().currentBox;
    e.day().editBoxes([&](BoxValues &b) { changed = normaliseEngineBox(b, box, e.settings().options); });
    if (changed)
        e.redraw();
}

} // namespace vopal
