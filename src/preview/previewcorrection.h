#pragma once
// The screen corrections of the two recto previews: for each of the 70 items
// of the recto plan, the millimetres by which its text is pulled back (dx, dy)
// so that it sits in the boxes of the form's picture, the cell-step reduction
// of a comb, where the comb's first cell lies and how many characters fit on
// screen. The previews place the sheet by the screen-printer calibration
// (entry 92) instead of the centring, and step the block-B2 rows and the
// train lines a little less than print does. Fixed data: not stored, not tuned.
#include "printing/rectoplan.h"

#include <array>

namespace vopal {

using PreviewCorrectionRows = std::array<ItemCorrection, kRectoItemCount>;

// Row n-1 corrects item n, in drawing order.
extern const PreviewCorrectionRows kStandardPreviewRows;    // standard and reduced layouts
extern const PreviewCorrectionRows kLargeFontPreviewRows;   // large-font layout

// Block-B2 row step V(54) - 0.4 on both previews; train-line step V(55) - 2.5
// on the standard preview, V(55) - 2.55 on the large-font one.
inline constexpr double kPreviewRowPitchReduction = 0.4;
inline constexpr double kStandardLinePitchReduction = 2.5;
inline constexpr double kLargeFontLinePitchReduction = 2.55;

const RectoCorrection &standardPreviewCorrection();
const RectoCorrection &largeFontPreviewCorrection();

} // namespace vopal
