#pragma once
#include <QKeyEvent>

namespace vopal {

// Key codes as the key procedures know them (Windows virtual-key numbers).
enum VKey : int {
    VK_BACK = 8, VK_TAB = 9, VK_RETURN = 13, VK_PAUSE = 19, VK_PRIOR = 33, VK_NEXT = 34, VK_END = 35,
    VK_HOME = 36, VK_LEFT = 37, VK_UP = 38, VK_RIGHT = 39, VK_DOWN = 40, VK_DELETE = 46,
    VK_F1 = 112, VK_F2 = 113, VK_F3 = 114, VK_F4 = 115, VK_F5 = 116, VK_F6 = 117,
    VK_F7 = 118, VK_F8 = 119, VK_F9 = 120, VK_F10 = 121, VK_F11 = 122, VK_F12 = 123,
};
// Where a layout does not save a line with Ctrl+F9, that key reaches the text
// field's procedure as VK_PAUSE: a code no procedure acts upon.

// The key code of a Qt key event (0 when it has none).
int vkCode(const QKeyEvent *e);

} // namespace vopal
