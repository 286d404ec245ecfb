#pragma once
// New day, and the commands that erase one block of the recto and put it
// back: block A (identity, roster and day numbers), B1, B2, B3 and C (the six
// train lines). They work on the day; the editor shows the result.
#include "boxmap.h"
#include "daymodel.h"
#include <QString>
#include <array>

namespace vopal {

struct Settings;

// The boxes of a block, first to last, both included.
struct BoxRange {
    int first;
    int last;
    constexpr std::size_t size() const { return std::size_t(last - first + 1); }
};

// The blocks that the erase and restore commands work on box by box, and
// over which the editor's field follows them.
inline constexpr BoxRange kBlockB1{9, 12};
inline constexpr BoxRange kBlockB2{13, kB2LastBox};   // box 13 and the four rows
// Its erase stops at box 55 on some layouts (see EffaceB3).
inline constexpr BoxRange kBlockB3{50, 56};
inline constexpr BoxRange kBlockC{kLineFirstBox, kLastLineBox};   // the six train lines

// What the erase commands kept, one value per box, indexed from the block's
// first box. The editor window owns one and hands it to the commands; it
// starts empty with the window and goes with it.
struct BlockCopies {
    std::array<QString, kBlockB1.size()> b1;
    std::array<QString, kBlockB2.size()> b2;
    std::array<QString, kBlockB3.size()> b3;
    std::array<QString, kBlockC.size()> c;
    QString savedRoulement;        // box 7 (the roster) kept by "Effacer le cadre A"
    QString savedJournee;          // box 8 (the day number) kept by "Effacer le cadre A"
};

// What "Nouvelle Journée" does to the day once the driver said OK: boxes 7 to
// 326, the verso, the wrapped lines and the mention emptied, today's date; the
// copies of boxes 7 and 8 kept by the block-A erase are forgotten. The roster
// folder, the identity block and the other kept copies stay.
void newDay(DayModel &day, BlockCopies &copies);

// "Effacer le cadre A": keeps the roster and day numbers, then empties boxes
// 1 to 5, 7 and 8.
void EffaceA(DayModel &day, BlockCopies &copies);
// "Effacer le cadre B 1", "B 2", "B 3", "C": each box of the block goes into
// its copy, then is emptied; a block that is already empty leaves its copy as
// it was. The B3 erase ends at box 55 (the mark "2 BS" has a frame of its
// own) or, on some layouts, at box 56.
void EffaceB1(DayModel &day, BlockCopies &copies);
void EffaceB2(DayModel &day, BlockCopies &copies);
void EffaceB3(DayModel &day, BlockCopies &copies, int lastBox = 55);
void EffaceC(DayModel &day, BlockCopies &copies);

// "Rétablir le cadre A": boxes 1 to 5 from the identity block of
// "Config.ini", boxes 7 and 8 from the kept numbers, which are then forgotten.
void Retablit_A(DayModel &day, const Settings &settings, BlockCopies &copies);
// "Rétablir le cadre B1", "B2", "B3", "C": every box whose copy is not empty
// takes it back and the copy is forgotten; the other boxes keep their value.
void RetablitB1(DayModel &day, BlockCopies &copies);
void RetablitB2(DayModel &day, BlockCopies &copies);
void RetablitB3(DayModel &day, BlockCopies &copies);
void RetablitC(DayModel &day, BlockCopies &copies);

} // namespace vopal
