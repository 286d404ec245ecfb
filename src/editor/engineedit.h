#pragma once

namespace vopal {

class EditorWindow;

// Brings the engine box being edited into its normal form and redraws the
// editor; any other box is left alone, without redraw.
void Traitement_Engins(EditorWindow &editor);

} // namespace vopal
