/*
 * Turns a Qt key into the Windows virtual-key code that the key procedures compare with, or into
 * 0.
 */
#include "vkeys.h"

namespace vopal {

int vkCode(const QKeyEvent *e)
{
    const int k = e->key();
    switch (k) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab:
    // Shift+Tab arrives as Backtab and is read as a plain Tab.
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Delete: return VK_DELETE;
    default: break;
    }
    // F1 to F12 keep their order: Key_F5 is Key_F1 + 4, so it becomes VK_F1 + 4 = 116.
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12)
        return VK_F1 + (k - Qt::Key_F1);
    // Qt codes digits and capital letters as their ASCII values, the same numbers as the virtual
    // keys, so they pass through unchanged.
    if ((k >= Qt::Key_0 && k <= Qt::Key_9) || (k >= Qt::Key_A && k <= Qt::Key_Z))
        return k;
    if (k == Qt::Key_Space)
        return 32;
    return 0;
}

} // namespace vopal
