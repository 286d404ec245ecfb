#pragma once
// Where every text of the verso goes: the one place that knows where the
// cells of boxes D, E, I, J, L, the residence line and the wrapped lines of
// box H land, from the print position table. Printing draws the plan as it
// is; the verso previews draw it with a placement of their own (other insets
// and row steps, the screen calibration in place of the centring), which
// pulls each text into the boxes of the form's picture on screen.
//
// The plan is a pure function of its inputs: no printer, no settings, no
// shared state.
#include "core/daymodel.h"
#include "printing/positiontable.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

namespace vopal {

// A place below a table entry that depends on the verso line spacing s
// (vertical entry 90): Y = V(entry) + sTimes * s + mm.
struct SpacedOffset {
    int sTimes = 0;
    double mm = 0;
};

// A column of cells: X = H(entry) + dx, row n at Y = V(entry) + dy + n * (s + step).
struct VersoColumnPlace {
    int entry;
    double dx;
    double dy;
    double step;
};

// One text alone: X = H(entry) + dx, Y = V(entry) + dy.
struct VersoSinglePlace {
    int entry;
    double dx;
    double dy;
};

// Where the verso lands, as data. The default is the print's own placement.
struct VersoPlacement {
    // Entry added to the general shift (entry 94) to move the whole sheet:
    // the centring (96) on paper, the screen-printer calibration (93) on screen.
    int originEntry = kParamVersoCentring;
    // Box D: six columns (entries 75 to 80), thirteen rows; rows 10 and 11
    // start with a free cell placed by entry 74.
    std::array<double, 6> dColumnDx{};
    std::array<SpacedOffset, 13> dRows{};        // the column cells of each row
    std::array<SpacedOffset, 13> dFreeRows{};    // the free cells (rows 10 and 11)
    std::array<double, 2> dFreeDx{};             // cells 60 and 67
    std::array<VersoColumnPlace, 2> e{};         // train numbers, observations
    std::array<VersoColumnPlace, 4> i{};
    std::array<VersoColumnPlace, 6> l{};
    VersoSinglePlace j{};
    VersoSinglePlace residence{};                // txtObsMecUP
    // Box H: line k (1..) of each column at Y = V(entry) + lines[k - 1].
    double trainDx = 0;
    double obsDx = 0;
    int trainLines = 0;                          // lines drawn of each column
    int obsLines = 0;
    std::array<SpacedOffset, 42> trainLineOffsets{};
    std::array<SpacedOffset, 42> obsLineOffsets{};
};

// The print's placement; the standard and the large-font screens'.
const VersoPlacement &versoPrintPlacement();
const VersoPlacement &versoPreviewPlacement();
const VersoPlacement &versoPreviewPlacementGp();

// Lines of each box-H column that the printed form holds.
inline constexpr int kPrintedLinesH = 31;

// One text of the plan, placed by its top-left corner.
struct PlannedVersoText {
    double x = 0;        // mm from the left of the page as the surface addresses it
    double y = 0;        // mm from the top
    QString text;
    VersoField field;    // the cell it comes from (NumTrainH and ObsMec: a wrapped line)
    int index = 0;       // the cell of D, E, I, L; the line number (1..) of box H; 0 otherwise
    int entry = 0;       // the table entry that placed it
};

// Everything drawn of the verso, in drawing order: box D, box E, the train
// numbers, the residence line and the observations of box H, box I, box J,
// box L. Empty texts give nothing; a line of box H is drawn without the
// line break that ended it.
QList<PlannedVersoText> planVerso(const VersoTexts &verso, const QStringList &trainLinesH,
                                  const QStringList &obsLinesH, const PrintPositionTable &table,
                                  const VersoPlacement &placement = versoPrintPlacement());

} // namespace vopal
