#pragma once
// Traction-unit designations: a one-character letter, a number and an EMT in
// one text ("B 12345 ABC"), split for the printed form and rewritten into a
// normal form after the driver has entered one.
#include "daymodel.h"
#include "settings.h"
#include <QString>

namespace vopal {

struct EnginParts {
    QString letter;   // at most one character, or the railcar letter
    QString number;   // at most 6 characters
    QString emt;      // at most 3 characters
};

// Splits a designation. shuntingBox tells whether the designation belongs to a
// shunting engine of block B2 (39, 42, 45, 48), which never gets the railcar
// letter; every caller says so explicitly, so printing and previews give the
// same result wherever the editor's cursor stands. In railcar mode a unit with
// a number and no letter gets the railcar letter of the options.
EnginParts ExtractEngin(const QString &input, bool shuntingBox, const Options &options);

// The number part of a designation, as ExtractEngin gives it (the railcar
// options only ever change the letter): "B67400" gives "67400", "1234567"
// "234567" (its first character is the letter), "/" an empty text.
QString enginNumber(const QString &input);

// Whether a traction-unit box holds no unit: empty, or only blanks (the
// automatism lookup leaves two blanks for a unit its train has not got). Every
// rule that asks whether a line has a unit (carry-over, return run, station
// copies, vehicle count, printing) asks it here.
bool isEmptyUnit(const QString &unitBox);

// Rewrites engine box `box` into its normal form. A shunting engine's EMT
// goes into the next box only when there is one to write (typed with the
// designation, or the railcar EMT for a row whose EMT box is empty): the EMT
// box of a designation already in its normal form keeps its value. Returns
// false, changing nothing, when the box is no engine box or holds only
// blanks; the caller then does not redraw.
bool normaliseEngineBox(BoxValues &boxes, int box, const Options &options);

// Brings the engine box `box` of the day into its normal form. Returns true
// when it did, and the editor then redraws; any other box is left alone.
bool Traitement_Engins(DayModel &day, int box, const Options &options);

} // namespace vopal
