#pragma once
// The lookup that fills a train line of the recto from the automatism saved
// under the number typed into its train-number box.
#include "core/daymodel.h"
#include "platform/ini.h"

namespace vopal {

// Fills the train line whose train-number box is `trainBox` (58 + 36k) from
// the automatism of the number that box holds, when one is saved under
// exactly that number (outer blanks aside, case counts). Every value key
// replaces its box, an empty key empties it; traction units are joined from
// letter, number and EMT with one blank between each pair; a multiple unit
// that is present completes its empty nature ("UM"), from and to boxes (the
// line's own stations). The marks and the number itself are never touched.
// Returns true when an automatism matched. A box that is empty or holds only
// blanks looks nothing up.
// The automatisms are those of the data folder given.
bool fillLineFromAutomatism(const QString &dataFolder, BoxValues &boxes, int trainBox);
// The same with the contents of "Automatisme.ini" already read.
bool fillLineFromAutomatism(BoxValues &boxes, int trainBox, const IniDocument &store);

// The lookup of the editors' text field, run at every change the driver makes
// to the text of a train-number box (never for the box's own number loaded
// into the field), once the text is stored in the box: fills the line of the
// editor's current box `trainBox` from its own number. An empty or blank
// number, or a box that is no train number, does nothing. Returns true when
// an automatism matched.
bool Automatisme(const QString &dataFolder, DayModel &day, int trainBox);

} // namespace vopal
