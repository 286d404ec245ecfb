#pragma once
// The rules the keyboard keeps in every window of the program, installed
// once where the program starts, before its first window (and by the tests
// that show windows):
// - Enter (or the keypad's Enter) on the focused push button presses it,
//   whatever the window (a plain window gives Enter to no button, a dialog
//   to its default one); away from a button, Enter presses only a button its
//   window made its default (setDefault), never one Qt would pick by itself;
//   Enter in a text box keeps its own meaning;
// - the focused push button shows a dotted mark inside its edge, however it
//   got the focus, so that the driver sees which one Enter will press;
// - a modal window that closes hands the keyboard back to the window under
//   it, for the window system too, unless the program has shown, activated
//   or given the keyboard to another window meanwhile;
// - a key that was already down when a window opened does nothing in that
//   window until it is released and pressed again: neither its repeats nor
//   its release reach it (a held Return that opened a question does not
//   answer it). A key pressed in a window keeps its meaning there while the
//   window stays open: held in a text box it repeats as in any editor; a
//   button or a list takes it once (keyRepeats); a menu its first press
//   closed takes none of its repeats.
class QKeyEvent;

namespace vopal {

void installKeyboardRules();

// Cancels the give-back of a modal window closed just before, as the program
// gives the keyboard to a window of its own (showInFront): the window under
// the closed one does not take it back. Which window gets it is the
// caller's business.
void cancelKeyboardGiveBack();

// True for a press that repeats a key held down, whether or not the window
// system marks it as a repeat: the X server sends a held key's repeats as a
// release and a press of one instant, which Qt marks only when both have
// reached it at once. A command key (Enter on a button, a file chosen in a
// list) acts on the first press only. The rules must be installed: without
// them only the repeats the window system marks are known, and each call
// says so (a warning).
bool keyRepeats(const QKeyEvent *e);

} // namespace vopal
