#pragma once
// Services that parts of the program offer one another without depending on
// each other's code: the part that provides one sets it when the program
// starts; until then the call does its neutral thing.
#include <functional>

namespace vopal {

struct Services {
    // Load rule of the print position table: loads it when not loaded yet.
    std::function<void()> ensurePrintTableLoaded;
    // Loads the print position table from its file again, whatever its state.
    std::function<void()> reloadPrintTable;
    // Unloads the verso editor: every verso text of the day is emptied.
    std::function<void()> unloadVerso;
    // Hides the verso editor (its texts stay).
    std::function<void()> hideVerso;
    // Closes the recto preview when one is open.
    std::function<void()> closeRectoPreview;
};

Services &services();

// Shorthands that do nothing when the service is not set, except unloadVerso,
// which at least empties the verso texts and the wrapped lines of the day.
void ensurePrintTableLoaded();
void reloadPrintTable();
void unloadVerso();
void hideVerso();
void closeRectoPreview();

} // namespace vopal
