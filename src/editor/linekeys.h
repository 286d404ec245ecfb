#pragma once
// The function keys of the editor's floating fields that work on whole train
// lines, and the line tools behind them. They act on the shared day state
// (g_BoxValues, g_CurrentBoxNumber, g_LineBuffer), show their messages through
// the dialogs seam and reach the running editor only through activeEditor(),
// so every layout's key procedures call the same code.
//
//   F2        both fields  lines 2-6      prepare the return run of the line above
//   F3, F7    list field   engine boxes   carry the engines of the line above over
//   F5        both fields  lines 1-6      copy the line
//   F6        list field   main engine    copy the engines of the line above
//   F8        both fields  lines 1-6      paste the copied line
//   F9        both fields  lines 1-6      save the line as an automatism
//   F12       both fields  lines 1-6      erase the line after confirmation
#include <QString>

namespace vopal {

// The floating field a key came from.
enum class KeyField { Text, List };

// Runs the function key `keyCode` (Windows key code, F2 = 113 ... F12 = 123)
// pressed in `field`. Returns true when the code is one of that field's
// function keys, whether or not the current box let it act; false for every
// other code (navigation keys included), which is left to the caller.
bool lineFunctionKey(int keyCode, KeyField field);

// The keys one by one (lineFunctionKey dispatches to them).
void keyPrepareReturnRun();                 // F2
void keyEngineCarryOver();                  // F3, F7 (list field)
void keyCopyLine();                         // F5
void keyCopyEnginesAbove();                 // F6 (list field)
void keyPasteLine(KeyField field);          // F8
void keySaveLineAutomatism();               // F9
void keyEraseLine();                        // F12

// The list field's first step before every move (next or previous box, in
// either tab mode): an engine box is brought into its normal form (and the
// editor redrawn), a new engine or station typed into the list is appended to
// its reference list when the matching option is on, and the list is emptied
// so that its next opening reloads the file.
void commitBeforeMove();

// Carries the engines of the line above into the line of the current box
// (an engine box of lines 2 to 6): last engine first, natures "T" and "UM",
// the multiple units running between the line's own stations; in railcar mode
// every number carried is switched to its partner of the other parity.
// Does not redraw.
void Change_ParitEngin();

// The partner of an engine number of the other parity: an odd number gives
// the even number above it, an even number the odd number below it, written
// with a leading blank (a minus sign when negative). An empty number, or one
// whose last character is no digit, is returned unchanged.
QString parite_Autom(const QString &number);

// Empties the train line of the current box, redraws the active editor and
// empties its list field and then its text field.
void Efface_Ligne();

} // namespace vopal
