#pragma once
// A day at its widest: every drawn box of the recto filled to its full
// length with the widest characters a driver puts there.
#include "core/boxmap.h"
#include "core/daymodel.h"

#include <QString>

namespace vopal::test {

// The widest value a driver puts into a drawn box, at the box's full length.
// Numbers and times in digits (every digit is as wide); stations and tasks
// as the widest real ones, the first letters of MACON and MANOEUVRE (five M
// fit no station box at a readable size, and no station is named so); an
// engine in its normal form; names and every other code in the widest
// capital, M.
inline QString widestValue(int box)
{
    const QString M = QStringLiteral("M");
    const QString station = QStringLiteral("MACON");
    const QString engine = QStringLiteral("M 000000 MMM");
    if (isMarkBox(box))
        return QStringLiteral("x");
    if (box >= 14 && box <= 49) {
        const int group = (box - 14) / 12, column = (box - 14) % 3;
        if (group < 2)
            return column == 0 ? QStringLiteral("MANOEUV") : QStringLiteral("0000");
        return column == 1 ? QStringLiteral("M000000") : station.left(3);
    }
    if (lineOf(box) >= 0) {
        namespace F = TrainField;
        switch (lineOffset(box)) {
        case F::Numero: return QStringLiteral("0000000");
        case F::De: case F::A: case F::Gare: case F::De2Um1: case F::A2Um1: case F::De2Um2: case F::A2Um2:
            return station;
        case F::Via: return station.left(3);
        case F::EvoDep: case F::EvoArr: case F::Nbveh: return QStringLiteral("00");
        case F::MvDep: case F::MvArr: case F::Mv: case F::Coef: return QStringLiteral("000");
        case F::Categ: return M.repeated(3);
        case F::IndCompo: return M.repeated(5);
        case F::AgSeul: case F::Nat1: case F::Nat2: case F::Nat3: return M.repeated(2);
        case F::EnginTitu: case F::EnginUm1: case F::EnginUm2: return engine;
        default: return QStringLiteral("0000");   // times, length, mass, km
        }
    }
    switch (box) {
    case 1: case 2: return M.repeated(24);
    case 3: case 4: return M.repeated(3);
    case 5: return M.repeated(8);
    case 7: case 8: return M.repeated(4);
    case 9: case 11: return station.left(3);
    case 54: return QStringLiteral("0");
    case 55: return QStringLiteral("00");
    default: return QStringLiteral("0000");    // times of block B1
    }
}

// Every box from 1 to 272 at its widest (box 0, the roster folder, is the
// window's own list).
inline BoxValues widestDay()
{
    BoxValues v;
    for (int box = 1; box <= 272; ++box)
        v[size_t(box)] = widestValue(box);
    return v;
}

} // namespace vopal::test
