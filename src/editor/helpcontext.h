#pragma once

namespace vopal {

// The help context number of a recto box (0: the contents of the help file).
int helpContextFor(int box);

class EditorWindow;

// Sets the editor's help context from its current box.
void Aide_Context(EditorWindow &editor);

} // namespace vopal
