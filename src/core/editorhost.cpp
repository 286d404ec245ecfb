/*
 * Keeps one global editor pointer; setActiveEditor(nullptr) clears what activeEditor returns.
 */
#include "editorhost.h"

namespace vopal {

namespace {
EditorHost *g_active = nullptr;
}

EditorHost *activeEditor()
{
    return g_active;
}

void setActiveEditor(EditorHost *editor)
{
    g_active = editor;
}

} // namespace vopal
