/*
 * Walks the box numbers for the key procedures: nextBox and previousBox step over passed-over
 * boxes, the first wrapping to the first line's train number and the second stopping at 0.
 */
#include "navigation.h"
#include "core/boxmap.h"

namespace vopal {

bool isPassedOver(int box)
{
    return box == 6 || isMarkBox(box);
}

int nextBox(int box)
{
    int b = box + 1;
    while (b <= kLastLineBox && isPassedOver(b))
        ++b;
    return b > kLastLineBox ? lineBox(0, TrainField::Numero) : b;
}

int previousBox(int box)
{
    if (box <= 0)
        return 0;
    int b = box - 1;
    while (b > 0 && isPassedOver(b))
        --b;
    return b;
}

bool inEngineRing(int box)
{
    return isLineEngineBox(box);
}

namespace {
const int kRing[18] = {82, 84, 88, 118, 120, 124, 154, 156, 160, 190, 192, 196, 226, 228, 232, 262, 264, 268};
int ringIndex(int box)
{
    for (int i = 0; i < 18; ++i)
        if (kRing[i] == box)
            return i;
    return -1;
}
} // namespace

int nextInRing(int box)
{
    const int i = ringIndex(box);
    return i < 0 ? box : kRing[(i + 1) % 18];
}

int previousInRing(int box)
{
    const int i = ringIndex(box);
    // Adding 17 steps back one place without going below zero: index 0 gives 17, the last box of
    // the ring.
    return i < 0 ? box : kRing[(i + 17) % 18];
}

} // namespace vopal
