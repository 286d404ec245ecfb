/*
 * Maps a box to its help context: boxes 0 to 8 directly, block B2 by position within groups of
 * three, train-line boxes by their field offset, and every other box to 0.
 */
#include "helpcontext.h"
#include "core/boxmap.h"

namespace vopal {

int Aide_Context(int box)
{
    if (box == 0)
        return 9;
    if (box >= 1 && box <= 8)
        return box;
    // Block B2: tasks (10), times (11), places and EMT of shunting engines (13),
    // shunting engines (14).
    if (box >= kB2FirstBox && box <= kB2LastBox) {
        if (box < kB2ShuntingFirstBox) {
            // Offset 0 in each group of three is a task, the other two are times; for box
            // kB2FirstBox+4, c is 1, giving 11.
            const int c = (box - kB2FirstBox) % 3;
            return c == 0 ? 10 : 11;
        }
        switch ((box - kB2ShuntingFirstBox) % 3) {
        case 0: return 0;   // shunting place
        case 1: return 14;  // shunting engine
        default: return 13; // its EMT
        }
    }
    if (box == 9 || box == 11)
        return 13;
    if (box == 10 || box == 12)
        return 11;
    // Reached only by boxes outside 0 to 12 and block B2; a negative lineOf means the box is on no
    // train line.
    if (lineOf(box) >= 0) {
        namespace F = TrainField;
        switch (lineOffset(box)) {
        case F::Numero: return 16;
        case F::De: case F::A: case F::Via: case F::Gare: return 13;
        case F::HeureDep: case F::HeureArr: case F::HeureArr2: case F::HeureDep2: return 11;
        case F::Categ: case F::IndCompo: case F::AgSeul: return 10;
        case F::EnginTitu: case F::EnginUm1: case F::EnginUm2: return 14;
        case F::Nat1: case F::Nat2: case F::Nat3:
        case F::De2Um1: case F::A2Um1: case F::De2Um2: case F::A2Um2: return 15;
        default: return 0;
        }
    }
    return 0;
}

} // namespace vopal
