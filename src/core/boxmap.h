#pragma once
// The numbering of the recto boxes: what each box holds, its kind of field,
// its reference list and the label printed beside it on the paper form.
#include <QString>

namespace vopal {

enum class FieldKind { None, Text, List, Mark };
enum class RefList { None, Stations, Engines, Tasks, Categories, CompositionIndices, SingleDriver };

FieldKind boxField(int box);
RefList boxList(int box);
// The words printed beside the box on the paper form.
QString formLabel(int box);

// The 36 boxes of a train line by their offset from the line's first box
// (57 + 36k); the train-number box T is offset 1, so box T + n is offset n + 1.
namespace TrainField {
enum : int {
    Fac = 0,            // mark "Fac" (T - 1)
    Numero,             // train number (T)
    De, A, Via,         // stations
    EvoDep, MvDep, HeureDep, HeureArr, MvArr, EvoArr,
    Gare, HeureArr2, Mv, HeureDep2,
    Categ, IndCompo, AgSeul, Nbveh, Long, Masse, Coef,
    Agent2nd,           // mark "Agent en 2nd"
    AutreAgent,         // mark "Autre Agent"
    Nat1, EnginTitu,    // main engine and its nature
    Nat2, EnginUm1, De2Um1, A2Um1,   // first multiple unit
    Nat3, EnginUm2, De2Um2, A2Um2,   // second multiple unit
    Obs,                // mark "Obs"
    Km,
    Count
};
}

// The day number ("Journée") in the head of the bulletin.
inline constexpr int kDayNumberBox = 8;

// Block B2: four rows of three groups of three boxes. Row r holds a task with
// its start and end times (14 + 3r ..), a second task with its times
// (26 + 3r ..) and a shunting place, its engine and the engine's EMT (38 + 3r ..).
inline constexpr int kB2FirstBox = 14;
inline constexpr int kB2SecondTaskFirstBox = 26;
inline constexpr int kB2ShuntingFirstBox = 38;
inline constexpr int kB2LastBox = 49;

// Train line k (0..5) is boxes 57 + 36k .. 92 + 36k.
inline constexpr int kLineFirstBox = 57;
inline constexpr int kLineBoxes = 36;
inline constexpr int kLastLineBox = 272;
inline constexpr int kTrainLines = 6;
constexpr int lineOf(int box)
{
    return (box >= kLineFirstBox && box <= kLastLineBox) ? (box - kLineFirstBox) / kLineBoxes : -1;
}
constexpr int lineOffset(int box) { return (box - kLineFirstBox) % kLineBoxes; }
constexpr int lineBox(int line, int offset) { return kLineFirstBox + kLineBoxes * line + offset; }

bool isMarkBox(int box);
bool isTrainNumberBox(int box);
bool isShuntingEngineBox(int box);   // 39, 42, 45, 48
bool isLineEngineBox(int box);       // 82, 84, 88 + 36k
bool isEngineBox(int box);           // the 22 engine boxes
bool isStationListBox(int box);      // 9, 11, 38 + 3r, 40 + 3r, 59, 60, 61, 68 + 36k

} // namespace vopal
