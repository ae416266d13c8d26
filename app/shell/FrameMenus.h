#pragma once
// The frame's menu bar as data: every top-level menu and every item with its control name, caption, shortcut,
// initial state and action.

#include <vector>

namespace shell {

enum MenuFlag {
    MenuHidden = 1,
    MenuDisabled = 2,
    MenuSubmenu = 4,
    // The screen behind the item is not part of this version: the item stays disabled.
    MenuUnavailable = 8,
    // The frame carries out the item itself (a handler of its own, by control name), or the command the program
    // registered for it when the item opens a screen outside the shell (FrameActions.h).
    MenuOwnAction = 16,
};

struct TopMenu
{
    const char *control;
    const char *caption;
    // The program kinds whose menu set shows it ("1" members, "2" accounting, "3" texts); nullptr: every set.
    const char *kinds;
};

struct MenuEntry
{
    const char *parent;  // the top-level menu or submenu it belongs to
    const char *control; // its control name; a separator's name too
    const char *caption; // "-" for a separator
    const char *shortcut;
    int flags;
    const char *command;  // a command passed by name to the active program window, or nullptr
    const char *argument; // the command's one argument, or nullptr
};

// The frame toolbar's buttons by key (lower case), each with the command it passes to the active program window;
// "reload" is the frame's own.
struct ToolbarCommand
{
    const char *button;
    const char *command;
};
const std::vector<ToolbarCommand> &toolbarCommands();

// In menu-bar order.
const std::vector<TopMenu> &topMenus();
// In menu order within each menu.
const std::vector<MenuEntry> &menuEntries();

} // namespace shell
