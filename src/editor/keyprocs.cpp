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

void Text1_ToucheFonction(EditorWindow &e)
{
    EditState &st = e.state();
    const int vk = st.keyCode;
    if (isNextKey(vk) || isPreviousKey(vk)) {
        st.currentBox = isNextKey(vk) ? nextBox(st.currentBox) : previousBox(st.currentBox);
        // Place, load whichever field shows, set the help context; no redraw.
        e.TabulationSouris();
        e.loadFieldFromBox();
        e.setHelpContext(Aide_Context(st.currentBox));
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
        if (st.tabMode == TabMode::Engine) {
            if (box == 0)
                box = 1;
            else if (inEngineRing(box))
                box = next ? nextInRing(box) : previousInRing(box);
        } else {
            box = next ? nextBox(box) : previousBox(box);
        }
        // Place, load the list field after emptying its list, redraw.
        e.TabulationSouris();
        if (e.comboIsVisible()) {
            e.clearComboList();
            e.loadFieldFromBox();
        }
        e.redraw();
        return;
    }
    lineFunctionKey(e, vk, KeyField::List);
}

} // namespace vopal
