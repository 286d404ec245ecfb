#pragma once
// The recto editor's commands, named once: for every entry of its menus and
// of its pop-up menu, the object name, the caption and what it runs, in the
// order the menus show them; and the command each button of the window runs.
// The layouts change names, captions and order through these entries.
#include "layouts/commands.h"

#include <optional>
#include <span>

namespace vopal {

class EditorWindow;

struct CommandRow {
    // A menu holds the entries that name it; an entry runs its handler; a
    // pop-up entry runs the entry it repeats, enabled as that one is.
    enum class Kind { Menu, Entry, PopupEntry };

    Command command;
    Kind kind;
    // The menu that holds the entry; none: the menu bar (the pop-up menu for
    // a pop-up entry).
    std::optional<Command> menu;
    const char16_t *name;      // object name
    const char16_t *caption;   // null: the layout's (the scale switch)
    void (*run)(EditorWindow &) = nullptr;   // an entry's handler
    std::optional<Command> repeats;          // a pop-up entry's entry
};

// Every entry, menus before what they hold.
std::span<const CommandRow> commandTable();
// The row of an entry (every entry has one).
const CommandRow &commandRow(Command command);

// A button of the window and the entry of the menus whose command it runs,
// enabled as that one is. Some buttons put the floating fields away first.
// The tab button ("cmdTab") runs the tab-mode switch, which no menu has.
struct ButtonRow {
    const char16_t *button;    // object name
    Command runs;
    bool hidesFieldsFirst = false;
};
std::span<const ButtonRow> buttonTable();

} // namespace vopal
