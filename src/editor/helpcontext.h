#pragma once

namespace vopal {

// The help context an editor takes when `box` becomes its current box (0: the
// contents of the help file).
int Aide_Context(int box);

} // namespace vopal
