#include "keyprocs.h"
#include "helpcontext.h"
#include "linekeys.h"
#include "navigation.h"
#include "vkeys.h"
#include "core/editorhost.h"
#include "core/shared.h"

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
void afterTextMove()
{
    EditorHost *e = activeEditor();
    if (!e)
        return;
    e->placeField();
    const QString value = g_BoxValues[g_CurrentBoxNumber];
    if (e->text1Visible()) {
        e->setText1SelLength(0);
        e->setText1(value);
        e->setText1SelLength(int(value.size()));
    }
    if (e->comboIsVisible()) {
        e->setComboSelLength(0);
        e->setComboText(value);
        e->setComboSelLength(int(value.size()));
    }
    Aide_Context();
}

// After a move of the list field procedure: place, load the list field after
// emptying its list, redraw.
void afterListMove()
{
    EditorHost *e = activeEditor();
    if (!e)
        return;
    e->placeField();
    if (e->comboIsVisible()) {
        e->clearComboList();
        e->setComboSelLength(0);
        e->setComboText(g_BoxValues[g_CurrentBoxNumber]);
        e->setComboSelLength(int(g_BoxValues[g_CurrentBoxNumber].size()));
    }
    e->redraw();
}

} // namespace

void Text1_ToucheFonction()
{
    const int vk = g_KeyCode;
    if (isNextKey(vk)) {
        g_CurrentBoxNumber = nextBox(g_CurrentBoxNumber);
        afterTextMove();
        return;
    }
    if (isPreviousKey(vk)) {
        g_CurrentBoxNumber = previousBox(g_CurrentBoxNumber);
        afterTextMove();
        return;
    }
    lineFunctionKey(vk, KeyField::Text);
}

void Combo1_ToucheFonction()
{
    const int vk = g_KeyCode;
    const bool next = isNextKey(vk);
    if (next || isPreviousKey(vk)) {
        // A new engine or station typed into the box being left goes to its list.
        commitBeforeMove();
        if (g_TabMode == 1) {
            if (g_CurrentBoxNumber == 0)
                g_CurrentBoxNumber = 1;
            else if (inEngineRing(g_CurrentBoxNumber))
                g_CurrentBoxNumber = next ? nextInRing(g_CurrentBoxNumber) : previousInRing(g_CurrentBoxNumber);
        } else {
            g_CurrentBoxNumber = next ? nextBox(g_CurrentBoxNumber) : previousBox(g_CurrentBoxNumber);
        }
        afterListMove();
        return;
    }
    lineFunctionKey(vk, KeyField::List);
}

} // namespace vopal
