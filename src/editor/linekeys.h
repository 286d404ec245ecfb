#pragma once
// The function keys of the editor's floating fields that work on whole train
// lines, and the line tools behind them. The keys act on the editor they come
// from (its day, its current box, its line buffer) and show their messages
// through the dialogs interface; the rules of the line they apply are those
// of core/trainline, over the day's boxes and the options.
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

// Empties the train line of the current box, redraws the editor and empties
// its list field and then its text field.
void Efface_Ligne(EditorWindow &editor);

} // namespace vopal
