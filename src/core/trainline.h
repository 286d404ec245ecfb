#pragma once
// The rules of a train line, over the day's boxes and the options: what an
// entry in the list field completes on its line (natures, multiple-unit
// stations, the vehicle count of a railcar), the return run, the copy and
// paste of a line, the engines carried over from the line above, and what a
// typed key puts into a box. The editor's handlers call them and then do what
// the window needs (redraw, place the field); nothing here knows a window.
#include "boxmap.h"
#include "daymodel.h"
#include "settings.h"

#include <QChar>
#include <QString>
#include <array>

namespace vopal {

// A train line as the copy keeps it: its boxes by offset (TrainField).
using LineBuffer = std::array<QString, kLineBoxes>;

// Stores `text`, entered in the list field over `box`, into the box (blanks
// trimmed, a station of block B1 cut to 3 characters, a shunting place to 7).
// For what the driver entered (driverEntry; not the box's own value shown
// again) the line of the box is completed: the main engine gives the nature
// "T" (and in railcar mode the vehicle count and composition index), a
// multiple unit the nature "UM" and its line's stations where empty, the
// line's stations follow into its multiple units. Returns true when the box
// is an engine box, whose normal form follows (Traitement_Engins).
bool enterListValue(BoxValues &boxes, int box, const QString &text, bool driverEntry, const Options &options);

// The return run of line `line` (1..5) from the line above: the same train
// data with the stations swapped, the times and train number empty, the
// engines carried over in reverse order (Change_ParitEngin). Line 0, or a
// line outside the train lines, changes nothing.
void prepareReturnRun(BoxValues &boxes, int line, const Options &options);

// Carries the engines of the line above into the line of `box` (an engine box
// of lines 2 to 6): last engine first, natures "T" and "UM", the multiple
// units running between the line's own stations; in railcar mode every number
// carried is switched to its partner of the other parity.
void Change_ParitEngin(BoxValues &boxes, int box, const Options &options);

// The partner of an engine number of the other parity: an odd number gives
// the even number above it, an even number the odd number below it, written
// with a leading blank (a minus sign when negative). An empty number, or one
// whose last character is no digit, is returned unchanged.
QString parite_Autom(const QString &number);

// The engines of the line above copied as they are into the line of `box`,
// the main engine box of lines 2 to 6 (any other box changes nothing): the
// main engine alone, with the first unit, or with both units; nothing when the
// line above has no main engine or a second unit without a first.
void copyEnginesAbove(BoxValues &boxes, int box);

// The boxes of line `line` (0..5).
LineBuffer copyLine(const BoxValues &boxes, int line);
// Writes the copied line into line `line`: every value of the copy that is
// not empty; a box empty in the copy keeps its value.
void pasteLine(BoxValues &boxes, int line, const LineBuffer &copy);

// The character a key typed into the text field over `box` stores: any
// character key is the mark "x" in a mark box, since a mark box holds "x" or
// nothing (in boxes 13 and 50 to 53 Backspace too: it never takes the mark
// away there); other boxes upper-case, but the name and first name of the
// identity block. Tab, Enter and Backspace pass unchanged elsewhere.
QChar typedCharacter(int box, QChar ch);

} // namespace vopal
