#pragma once
// Where every text of the recto goes: the one place that knows the print
// rules (which boxes are printed and how, the comb squares, the date digits,
// the block-B2 rows, the traction-unit split, the six train lines and the
// options that leave blocks out). Printing draws the plan as it is; the recto
// previews and the tuning mock-ups draw the same plan through a correction
// that pulls each text into the boxes of the form's picture on screen.
//
// The plan is a pure function of its inputs: no printer, no settings, no
// shared state.
#include "core/daymodel.h"
#include "core/settings.h"
#include "positiontable.h"

#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <initializer_list>
#include <span>

namespace vopal {

// The recto is drawn as 70 items, numbered as the rows of the preview
// correction tables: 1 the date, 2-8 the identity block and the roster and day
// numbers, 9-12 block B1, 13 the mark "non conforme", 14-22 the nine block-B2
// columns, 23-29 block B3 and box 56, 30-70 the items of a train line (each
// drawn for the six lines).
inline constexpr int kRectoItemCount = 70;
inline constexpr int kFirstTrainLineItem = 30;

// Where the first character of a comb lies.
enum class FirstCell {
    OneStepRight,   // one cell step right of the position (the printed comb)
    AtPosition,     // at the position itself
};

inline constexpr int kNoLimit = -1;
inline constexpr int kOwnEntry = -1;

// The correction of one item, in millimetres.
struct ItemCorrection {
    int item = 0;                       // 1..70
    int entry = kOwnEntry;              // entry that places the item (kOwnEntry: the printed one)
    double dx = 0;                      // subtracted from x
    double dy = 0;                      // subtracted from y
    double c = 0;                       // the cell step is V(53) - c
    FirstCell firstCell = FirstCell::OneStepRight;
    int maxChars = kNoLimit;            // characters drawn at most (on top of the print's own limits)
};

// A correction of the whole plan. The default one is the print itself.
struct RectoCorrection {
    // Entry added to the general shift (entry 0) to move the whole sheet:
    // the centring for printing, the screen-printer calibration for previews.
    int originEntry = kParamRectoCentring;
    double rowPitchReduction = 0;       // the block-B2 row step is V(54) - this
    double linePitchReduction = 0;      // the train-line step is V(55) - this
    std::array<ItemCorrection, kRectoItemCount + 1> items{};   // [n]: item n; [0] unused

    RectoCorrection() = default;
    // A correction from its table rows (each row says its item; items
    // without a row keep no correction).
    RectoCorrection(int originEntry, double rowPitchReduction, double linePitchReduction,
                    std::span<const ItemCorrection> rows);
    RectoCorrection(int originEntry, double rowPitchReduction, double linePitchReduction,
                    std::initializer_list<ItemCorrection> rows)
        : RectoCorrection(originEntry, rowPitchReduction, linePitchReduction,
                          std::span<const ItemCorrection>(rows.begin(), rows.size()))
    {
    }
};

// One text of the plan, placed by its top-left corner.
struct PlannedText {
    double x = 0;        // mm from the left of the page as the surface addresses it
    double y = 0;        // mm from the top
    QString text;        // a whole box, or one character of a comb
    int item = 0;        // 1..70
    int entry = 0;       // the table entry that placed it
    int box = 0;         // the box it comes from (6, the date slot, for the date)
};

// Everything printed on the recto, in printing order. Empty boxes give
// nothing; the km boxes and box 6 are never printed.
// Of the options, the plan reads pasImpB1, pasImpB2 (blocks left out), enaut,
// lettreAutom and emtaut (the railcar letter and EMT).
QList<PlannedText> planRecto(const BoxValues &boxes, const QDate &day, const Options &options,
                             const PrintPositionTable &table, const RectoCorrection &correction = {});

// The entry that places item n in print.
int rectoItemEntry(int item);

// The six date digits: day, month, last two digits of the year (050704 for
// 5 July 2004); empty for no date.
QString rectoDateDigits(const QDate &day);

} // namespace vopal
