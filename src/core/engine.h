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

// Rewrites engine box `box` into its normal form (for a shunting engine the EMT
// goes into the next box). Returns false, changing nothing, when the box is no
// engine box or holds only blanks; the caller then does not redraw.
bool normaliseEngineBox(BoxValues &boxes, int box, const Options &options);

} // namespace vopal
