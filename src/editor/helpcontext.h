#pragma once

namespace vopal {

// The help context number of a recto box (0: the contents of the help file).
int helpContextFor(int box);

// Sets the active editor's help context from the current box.
void Aide_Context();

} // namespace vopal
