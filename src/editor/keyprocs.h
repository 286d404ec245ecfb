#pragma once
// The key procedures of the two floating fields: the navigation keys move to
// the next or previous box by the skip rules (and through the engine ring in
// engine tab mode); the function keys work on whole train lines.

namespace vopal {

class EditorWindow;

// Next keys: Tab, Enter, Page Down, Right, Down. Previous keys: Page Up, Up.
bool isNextKey(int vk);
bool isPreviousKey(int vk);

// Key procedure of the text field Text1 for the editor's last key code.
void Text1_ToucheFonction(EditorWindow &editor);
// Key procedure of the list field Combo1 (it also reads the tab mode).
void Combo1_ToucheFonction(EditorWindow &editor);

} // namespace vopal
