#include "keyprocs.h"
#include "helpcontext.h"
#include "linekeys.h"
#include "navigation.h"
#include "editorwindow.h"
#include "vkeys.h"

namespace vopal {

bool isNextKey(int vk)
{
    return vk == VK_TAB || vk == VK_RETURN || vk == VK_NEXT || vk == VK_RIGHT || vk == VK_DOWN;
}

bool isPreviousKey(int vk)
{
    return vk == VK_PRIOR || vk == VK_UP;
}

namespace {

// After a move of the text field procedure: place, load whichever field shows,
// set the help context; no redraw.
void afterTextMove(EditorWindow &e)
{
    e.TabulationSouris();
    e.loadFieldFromBox();
    Aide_Context(e);
}

// After a move of the list field procedure: place, load the list field after
// emptying its list, redraw.
void afterListMove(EditorWindow &e)
{
    e.TabulationSouris();
    if (e.comboIsVisible()) {
        e.clearComboList();
        e.loadFieldFromBox();
    }
    e.redraw();
}

} // namespace

void Text1_ToucheFonction(EditorWindow &e)
{
    EditState &st = e.state();
    const int vk = st.keyCode;
    if (isNextKey(vk)) {
        st.currentBox = nextBox(st.currentBox);
        afterTextMove(e);
        return;
    }
    if (isPreviousKey(vk)) {
        st.currentBox = previousBox(st.currentBox);
        afterTextMove(e);
        return;
    }
    lineFunctionKey(e, vk, KeyField::Text);
}

void Combo1_ToucheFonction(EditorWindow &e)
{
    EditState &st = e.state();
    const int vk = st.keyCode;
    const bool next = isNextKey(vk);
    if (next || isPreviousKey(vk)) {
        // A new engine or station typed into the box being left goes to its list.
        commitBeforeMove(e);
        int &box = st.currentBox;
        if (st.tabMode == 1) {
            if (box == 0)
                box = 1;
            else if (inEngineRing(box))
                box = next ? nextInRing(box) : previousInRing(box);
        } else {
            box = next ? nextBox(box) : previousBox(box);
        }
        afterListMove(e);
        return;
    }
    lineFunctionKey(e, vk, KeyField::List);
}

} // namespace vopal
