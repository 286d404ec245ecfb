#include "helpcontext.h"
#include "core/boxmap.h"
#include "editorwindow.h"

namespace vopal {

int helpContextFor(int box)
{
    if (box == 0)
        return 9;
    if (box >= 1 && box <= 8)
        return box;
    // Block B2: tasks (10), times (11), places and EMT of shunting engines (13),
    // shunting engines (14).
    if (box >= 14 && box <= 49) {
        if (box <= 37) {
            const int c = (box - 14) % 3;
            return c == 0 ? 10 : 11;
        }
        switch ((box - 38) % 3) {
        case 0: return 0;   // shunting place
        case 1: return 14;  // shunting engine
        default: return 13; // its EMT
        }
    }
    if (box == 9 || box == 11)
        return 13;
    if (box == 10 || box == 12)
        return 11;
    if (lineOf(box) >= 0) {
        const int fromT = lineOffset(box) - 1; // offset from the train-number box
        switch (fromT) {
        case 0: return 16;
        case 1: case 2: case 3: case 10: return 13;
        case 6: case 7: case 11: case 13: return 11;
        case 14: case 15: case 16: return 10;
        case 24: case 26: case 30: return 14;
        case 23: case 25: case 29: case 27: case 28: case 31: case 32: return 15;
        default: return 0;
        }
    }
    return 0;
}

void Aide_Context(EditorWindow &e)
{
    e.setHelpContext(0);
    e.setHelpContext(helpContextFor(e.state().currentBox));
}

} // namespace vopal
