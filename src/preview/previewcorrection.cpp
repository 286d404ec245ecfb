#include "previewcorrection.h"

namespace vopal {

namespace {

// A text drawn whole.
constexpr ItemCorrection whole(int item, int entry, double dx, double dy)
{
    return {item, entry, dx, dy, 0, FirstCell::OneStepRight, kNoLimit};
}
// A comb whose first cell lies one step right of the position.
constexpr ItemCorrection comb(int item, int entry, double dx, double dy, double c, int maxChars = kNoLimit)
{
    return {item, entry, dx, dy, c, FirstCell::OneStepRight, maxChars};
}
// A comb whose first cell lies at the position (traction-unit number, EMT, nature).
constexpr ItemCorrection combAt(int item, int entry, double dx, double dy, double c)
{
    return {item, entry, dx, dy, c, FirstCell::AtPosition, kNoLimit};
}

} // namespace

// Box 10 (item 10) is placed by entry 11 on screen, like box 11: entry 10
// plays no part in the previews.
const PreviewCorrectionRows kStandardPreviewRows = {{
    comb(1, 6, 21, 1.9, 0.4),          // date ddmmyy
    whole(2, 1, 7, 1.8),               // name
    whole(3, 2, 7, 1.8),               // first name
    comb(4, 3, 13.1, 1.9, 0.4),        // establishment
    comb(5, 4, 14.8, 1.9, 0.4),        // residence
    comb(6, 8, 26, 1.9, 0.4),          // day number
    comb(7, 5, 16.4, 1.9, 0.4),        // registration number
    comb(8, 7, 24, 1.9, 0.4),          // roster number
    comb(9, 9, 3, 4, 0.6, 3),          // place of taking service
    comb(10, 11, 3, 10.5, 0.6),        // time of taking service
    comb(11, 11, 3, 5, 0.6, 3),        // place of end of service
    comb(12, 12, 3, 5.5, 0.6),         // time of end of service
    whole(13, 13, 6, 4.45),            // mark "non conforme"
    comb(14, 14, 6.7, 4.6, 0.4, 7),    // B2: task
    comb(15, 17, 13.9, 4.6, 0.4, 7),   // B2: task or manoeuvre
    comb(16, 15, 10.1, 4.6, 0.4),      // B2: start
    comb(17, 18, 17, 4.6, 0.4),        // B2: start
    comb(18, 16, 11.9, 4.6, 0.4),      // B2: end
    comb(19, 19, 18.7, 4.6, 0.4),      // B2: end
    comb(20, 58, 20.2, 4.6, 0.4, 4),   // B2: place of manoeuvre
    comb(21, 59, 21.8, 4.6, 0.4, 7),   // B2: manoeuvre engine
    comb(22, 60, 24.1, 4.6, 0.4, 4),   // B2: its EMT
    whole(23, 22, 31.3, 6),            // mark 30SC
    whole(24, 20, 31.3, 4.6),          // mark CRLEL
    whole(25, 21, 31.3, 5.4),          // mark CRMP
    whole(26, 23, 28.2, 4.65),         // mark panier
    whole(27, 24, 28, 5.2),            // ticket métro
    comb(28, 25, 27, 6.2, 0.4),        // unités tél
    whole(29, 26, 31.3, 6.8),          // mark "2 BS"
    whole(30, 27, 2, 7.8),             // T-1 mark Fac
    comb(31, 28, 3, 7.55, 0.45),       // T train number
    comb(32, 29, 5.3, 7.55, 0.45, 6),  // T+1 De
    comb(33, 30, 7.5, 7.6, 0.45, 6),   // T+2 A
    comb(34, 31, 9.7, 7.6, 0.45, 3),   // T+3 Via
    comb(35, 32, 11.5, 7.6, 0.45),     // T+4 EvoDép
    comb(36, 33, 11.9, 7.6, 0.45),     // T+5 MvDép
    comb(37, 34, 13.3, 7.6, 0.45),     // T+6 HeureDép
    comb(38, 35, 15.5, 7.6, 0.45),     // T+7 HeureArr
    comb(39, 36, 17.3, 7.6, 0.45),     // T+8 MvArr
    comb(40, 37, 18.8, 7.6, 0.45),     // T+9 EvoArr
    comb(41, 61, 2, 8.7, 0.45, 6),     // T+10 Gare
    comb(42, 62, 4.2, 8.8, 0.45, 4),   // T+11 HeureArr2
    comb(43, 63, 5.8, 8.8, 0.45, 4),   // T+12 Mv
    comb(44, 64, 7.2, 8.8, 0.45, 4),   // T+13 HeureDép2
    comb(45, 38, 8.9, 8.8, 0.45, 3),   // T+14 Catég
    comb(46, 39, 10.5, 8.8, 0.45, 6),  // T+15 IndCompo
    comb(47, 40, 12.8, 8.8, 0.4, 3),   // T+16 AgSeul
    comb(48, 41, 13.9, 8.8, 0.4),      // T+17 Nbvéh
    comb(49, 65, 14.7, 8.8, 0.4, 4),   // T+18 Long
    comb(50, 66, 16.5, 8.8, 0.4, 4),   // T+19 Masse
    comb(51, 67, 18.2, 8.8, 0.4, 4),   // T+20 Coef
    whole(52, 56, 21, 8),              // letter of T+24
    combAt(53, 46, 17, 8, 0.45),       // number of T+24
    combAt(54, 48, 19.8, 8, 0.45),     // EMT of T+24
    combAt(55, 44, 16.4, 8, 0.5),      // T+23 Nat1
    whole(56, 57, 21, 8.5),            // letter of T+26 (UM1)
    combAt(57, 47, 17, 8.5, 0.45),     // number of T+26
    combAt(58, 49, 19.8, 8.5, 0.45),   // EMT of T+26
    combAt(59, 45, 16.4, 8.5, 0.5),    // T+25 Nat2
    comb(60, 50, 25.7, 8.5, 0.45, 6),  // T+27 de, UM1
    comb(61, 51, 27.5, 8.5, 0.45, 6),  // T+28 à, UM1
    whole(62, 69, 21, 8.8),            // letter of T+30 (UM2)
    combAt(63, 70, 17, 8.8, 0.45),     // number of T+30
    combAt(64, 71, 19.8, 8.8, 0.45),   // EMT of T+30
    combAt(65, 68, 16.4, 8.8, 0.5),    // T+29 Nat3
    comb(66, 72, 25.7, 8.8, 0.45, 6),  // T+31 de, UM2
    comb(67, 73, 27.5, 8.8, 0.45, 6),  // T+32 à, UM2
    whole(68, 42, 30.8, 9),            // T+21 mark "Agent en 2nd"
    whole(69, 43, 30.8, 10),           // T+22 mark "Autre Agent"
    whole(70, 52, 30.8, 8.2),          // T+33 mark Obs
}};

// The large-font picture is the same form at another scale: the same entries,
// first cells and limits, other shifts and steps.
const PreviewCorrectionRows kLargeFontPreviewRows = {{
    comb(1, 6, 20.4, 1.8, 0.4),
    whole(2, 1, 7, 1.8),
    whole(3, 2, 7, 2.3),
    comb(4, 3, 12.8, 1.8, 0.4),
    comb(5, 4, 14.4, 1.8, 0.4),
    comb(6, 8, 25.4, 1.8, 0.4),
    comb(7, 5, 15.7, 1.8, 0.4),
    comb(8, 7, 23.7, 1.8, 0.4),
    comb(9, 9, 3, 4, 0.6, 3),
    comb(10, 11, 3, 10.5, 0.4),
    comb(11, 11, 3, 5, 0.6, 3),
    comb(12, 12, 3, 5.5, 0.4),
    whole(13, 13, 6, 4.3),
    comb(14, 14, 6.7, 4.4, 0.4, 7),
    comb(15, 17, 13.4, 4.4, 0.4, 7),
    comb(16, 15, 9.6, 4.4, 0.4),
    comb(17, 18, 16.3, 4.4, 0.4),
    comb(18, 16, 11.4, 4.4, 0.4),
    comb(19, 19, 18, 4.4, 0.4),
    comb(20, 58, 19.5, 4.4, 0.4, 4),
    comb(21, 59, 20.8, 4.4, 0.4, 7),
    comb(22, 60, 23.4, 4.2, 0.4, 4),
    whole(23, 22, 30.9, 6),
    whole(24, 20, 30.9, 4.65),
    whole(25, 21, 30.9, 5.2),
    whole(26, 23, 28, 4.6),
    whole(27, 24, 27.3, 5.2),
    comb(28, 25, 26.4, 6, 0.4),
    whole(29, 26, 30.9, 7),
    whole(30, 27, 2.1, 7.6),
    comb(31, 28, 3, 7.5, 0.4),
    comb(32, 29, 5.1, 7.5, 0.4, 6),
    comb(33, 30, 7, 7.5, 0.45, 6),
    comb(34, 31, 9.4, 7.5, 0.45, 3),
    comb(35, 32, 11, 7.5, 0.45),
    comb(36, 33, 11.5, 7.5, 0.4),
    comb(37, 34, 12.8, 7.5, 0.5),
    comb(38, 35, 14.9, 7.5, 0.45),
    comb(39, 36, 16.6, 7.5, 0.45),
    comb(40, 37, 18.1, 7.5, 0.45),
    comb(41, 61, 2, 8.7, 0.45, 6),
    comb(42, 62, 3.6, 8.7, 0.45, 4),
    comb(43, 63, 5.5, 8.7, 0.45, 4),
    comb(44, 64, 6.8, 8.7, 0.45, 4),
    comb(45, 38, 8.6, 8.7, 0.45, 3),
    comb(46, 39, 10.1, 8.7, 0.45, 6),
    comb(47, 40, 12.3, 8.7, 0.4, 3),
    comb(48, 41, 13.1, 8.7, 0.4),
    comb(49, 65, 14.1, 8.7, 0.4, 4),
    comb(50, 66, 15.8, 8.8, 0.4, 4),
    comb(51, 67, 17.5, 8.8, 0.4, 4),
    whole(52, 56, 20.5, 7.7),
    combAt(53, 46, 16.4, 7.7, 0.45),
    combAt(54, 48, 19.6, 7.7, 0.45),
    combAt(55, 44, 15.9, 7.7, 0.5),
    whole(56, 57, 20.5, 8.3),
    combAt(57, 47, 16.4, 8.3, 0.45),
    combAt(58, 49, 19.6, 8.3, 0.45),
    combAt(59, 45, 15.9, 8.3, 0.5),
    comb(60, 50, 25.2, 8.4, 0.45, 6),
    comb(61, 51, 26.9, 8.5, 0.45, 6),
    whole(62, 69, 20.5, 8.7),
    combAt(63, 70, 16.4, 8.7, 0.45),
    combAt(64, 71, 19.6, 8.7, 0.45),
    combAt(65, 68, 15.9, 8.7, 0.5),
    comb(66, 72, 25.2, 8.8, 0.45, 6),
    comb(67, 73, 26.9, 8.9, 0.45, 6),
    whole(68, 42, 30.5, 8.8),
    whole(69, 43, 30.5, 9.7),
    whole(70, 52, 30.5, 8),
}};

const RectoCorrection &standardPreviewCorrection()
{
    static const RectoCorrection c(kParamRectoCalibration, kPreviewRowPitchReduction, kStandardLinePitchReduction,
                                   std::span<const ItemCorrection>(kStandardPreviewRows));
    return c;
}

const RectoCorrection &largeFontPreviewCorrection()
{
    static const RectoCorrection c(kParamRectoCalibration, kPreviewRowPitchReduction, kLargeFontLinePitchReduction,
                                   std::span<const ItemCorrection>(kLargeFontPreviewRows));
    return c;
}

} // namespace vopal
