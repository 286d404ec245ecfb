#pragma once
// Moves of the key procedures: the next and previous box by the skip rules
// (the same for every layout) and the ring of the train lines' engine boxes.

namespace vopal {

// Boxes that no key move ends on: the date slot 6 and every mark box.
bool isPassedOver(int box);

// Next box after `box` that is not passed over; past 272 the walk wraps to 58.
int nextBox(int box);
// Previous box before `box` that is not passed over; box 0 stays 0.
int previousBox(int box);

// The engine ring 82, 84, 88, 118 ... 268 and back to 82.
bool inEngineRing(int box);
int nextInRing(int box);
int previousInRing(int box);

} // namespace vopal
