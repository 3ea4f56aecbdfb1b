// The commands of the main window's menus and tool bars that no view
// handles: what each does, when it is enabled or checked, and why it is
// not when it is not; and the menus that show them.
//
// A command whose capability this version does not have yet is disabled,
// and its tooltip and status text say so; one that needs a document says
// that none is open.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace mainframe_commands {

struct CommandState {
    bool enabled = true;
    bool checkable = false;
    bool checked = false;
    // A text in place of the menu text ("Reload %s"); empty keeps it.
    std::string text;
    // Why the command is disabled, for its tooltip and the status bar.
    std::string reason;
};

// True for the commands this table knows.
bool IsKnown(int id);
// The state of a command in the program's state now.
CommandState StateOf(int id);
// Runs an enabled command; false for a command left to the window (the
// arrangement of the child frames, the docked views) or a disabled one.
bool Run(int id);

// One entry of a menu: a command (with its menu text id), a popup (its text
// id and entries) or a separator (both 0). The Recent File popup (70243)
// is filled by the window.
struct MenuEntry {
    MenuEntry() = default;
    MenuEntry(int text, int id, std::vector<MenuEntry> entries = {})
        : textId(text), command(id), items(std::move(entries)) {}
    int textId = 0;
    int command = 0;
    std::vector<MenuEntry> items;
};
// The menu bar of the main window.
const std::vector<MenuEntry>& MainMenu();

}  // namespace mainframe_commands
