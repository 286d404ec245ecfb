#pragma once

namespace vopal {

// Brings the engine box being edited (g_CurrentBoxNumber) into its normal form
// and redraws the active editor; any other box is left alone, without redraw.
void Traitement_Engins();

} // namespace vopal
