#pragma once
// The function keys of the editor's floating fields that work on whole train
// lines, and the line tools behind them. The keys act on the editor they come
// from (its day, its current box, its line buffer) and show their messages
// through the dialogs interface; the line tools are plain functions of a box
// table, so every layout's key procedures call the same code.
//
//   F2        both fields  lines 2-6      prepare the return run of the line above
//   F3, F7    list field   engine boxes   carry the engines of the line above over
//   F5        both fields  lines 1-6      copy the line
//   F6        list field   main engine    copy the engines of the line above
//   F8        both fields  lines 1-6      paste the copied line
//   F9        both fields  lines 1-6      save the line as an automatism
//   F12       both fields  lines 1-6      erase the line after confirmation
#include "editorwindow.h"
#include <QString>

namespace vopal {

// Runs the function key `keyCode` (Windows key code, F2 = 113 ... F12 = 123)
// pressed in `field`. Returns true when the code is one of that field's
// function keys, whether or not the current box let it act; false for every
// other code (navigation keys included), which is left to the caller.
bool lineFunctionKey(EditorWindow &editor, int keyCode, KeyField field);

// The keys one by one (lineFunctionKey dispatches to them).
void keyPrepareReturnRun(EditorWindow &editor);              // F2
void keyEngineCarryOver(EditorWindow &editor);               // F3, F7 (list field)
void keyCopyLine(EditorWindow &editor);                      // F5
void keyCopyEnginesAbove(EditorWindow &editor);              // F6 (list field)
void keyPasteLine(EditorWindow &editor, KeyField field);     // F8
void keySaveLineAutomatism(EditorWindow &editor);            // F9
void keyEraseLine(EditorWindow &editor);                     // F12

// The list field's first step before every move (next or previous box, in
// either tab mode): an engine box is brought into its normal form (and the
// editor redrawn), a new engine or station typed into the list is appended to
// its reference list when the matching option is on, and the list is emptied
// so that its next opening reloads the file.
void commitBeforeMove(EditorWindow &editor);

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

// Empties the train line of the current box, redraws the editor and empties
// its list field and then its text field.
void Efface_Ligne(EditorWindow &editor);

} // namespace vopal
