/*
 * Erases one recto block into a BlockCopies copy and puts it back, through DayModel: eraseInto and
 * restoreFrom serve B1, B2, B3 and C in one editBoxes call each, while block A keeps only boxes 7
 * and 8 and refills boxes 1 to 5 from the settings' identity.
 */
#include "blockcommands.h"
#include "boxmap.h"
#include "settings.h"

namespace vopal {

namespace {

template <std::size_t N>
void eraseInto(DayModel &day, std::array<QString, N> &copy, BoxRange block)
{
    // Plain copies, not a structured binding: the lambda below uses them, and
    // clang before 16 (Debian 12's, which builds the fuzz targets) refuses to
    // capture a binding.
    const int first = block.first;
    const int last = block.last;
    // Erasing a block that is already empty keeps what an earlier erase
    // copied, so that "Rétablir" still brings it back.
    bool empty = true;
    for (int box = first; box <= last; ++box)
        empty = empty && day.box(box).isEmpty();
    if (empty)
        return;
    day.editBoxes([&](BoxValues &b) {
        for (int box = first; box <= last; ++box) {
            // Slot i holds box first + i; every box overwrites its slot, and an empty box
            // overwrites it with an empty value.
            copy[size_t(box - first)] = b[size_t(box)];
            b[size_t(box)].clear();
        }
    });
}

template <std::size_t N>
void restoreFrom(DayModel &day, std::array<QString, N> &copy, BoxRange block)
{
    const int first = block.first;
    const int last = block.last;
    day.editBoxes([&](BoxValues &b) {
        for (int box = first; box <= last; ++box) {
            // An empty slot is skipped, so that box keeps its current value; a restored slot is
            // cleared, so a second restore changes nothing.
            QString &kept = copy[size_t(box - first)];
            if (kept.isEmpty())
                continue;
            b[size_t(box)] = kept;
            kept.clear();
        }
    });
}

} // namespace

void newDay(DayModel &day, BlockCopies &copies)
{
    copies.savedJournee.clear();
    copies.savedRoulement.clear();
    day.setMention(QString());
    // Boxes 0 to 6 (roster folder, identity, box 6) stay as they are.
    day.clearBoxes(7, kBoxCount - 1);
    day.clearVerso();
    day.setDate(QDate::currentDate());
}

void EffaceA(DayModel &day, BlockCopies &copies)
{
    // Taken even when boxes 7 and 8 are empty, replacing what an earlier erase kept.
    copies.savedRoulement = day.box(7);
    copies.savedJournee = day.box(kDayNumberBox);
    for (int box : {1, 2, 3, 4, 5, 7, 8})
        day.setBox(box, QString());
}

void EffaceB1(DayModel &day, BlockCopies &copies) { eraseInto(day, copies.b1, kBlockB1); }
void EffaceB2(DayModel &day, BlockCopies &copies) { eraseInto(day, copies.b2, kBlockB2); }
void EffaceC(DayModel &day, BlockCopies &copies) { eraseInto(day, copies.c, kBlockC); }

void EffaceB3(DayModel &day, BlockCopies &copies, int lastBox)
{
    // With lastBox 55, box 56 and slot 6 of copies.b3 stay untouched, yet RetablitB3 still covers
    // box 56.
    eraseInto(day, copies.b3, BoxRange{kBlockB3.first, lastBox});
}

void Retablit_A(DayModel &day, const Settings &settings, BlockCopies &copies)
{
    const std::array<QString, 5> identity = settings.identity();
    for (int i = 0; i < 5; ++i)
        day.setBox(1 + i, identity[size_t(i)]);
    // With nothing kept, boxes 7 and 8 are emptied.
    day.setBox(7, copies.savedRoulement);
    day.setBox(kDayNumberBox, copies.savedJournee);
    copies.savedRoulement.clear();
    copies.savedJournee.clear();
}

void RetablitB1(DayModel &day, BlockCopies &copies) { restoreFrom(day, copies.b1, kBlockB1); }
void RetablitB2(DayModel &day, BlockCopies &copies) { restoreFrom(day, copies.b2, kBlockB2); }
void RetablitB3(DayModel &day, BlockCopies &copies) { restoreFrom(day, copies.b3, kBlockB3); }
void RetablitC(DayModel &day, BlockCopies &copies) { restoreFrom(day, copies.c, kBlockC); }

} // namespace vopal
