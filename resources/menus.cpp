// The program's menu bar.
#include "resources/resources.h"

#include "resources/menu_commands.h"
#include "resources/window_commands.h"

#include <cctype>

namespace {

const MenuItemResource FileItems[] = {
    {"&New...", CM_MENUNEW},
    {"&Open...", CM_MENUOPEN},
    {"&Save", CM_MENUSAVE},
    {"Save &As...", CM_MENUSAVEAS},
    {nullptr, 0},
    {"E&xit", CM_MENUEXIT},
};

const MenuItemResource MazeItems[] = {
    {"&Iterations...", CM_MENUSTEP},
    {"&Size...", CM_MENUSIZE},
    {"&Restore", CM_MENURESTORE},
    {"Ran&dom", CM_MENURAND},
};

const MenuItemResource WindowItems[] = {
    {"&Tile", CM_TILECHILDREN},
    {"&Cascade", CM_CASCADECHILDREN},
    {"Arrange &Icons", CM_ARRANGEICONS},
    {"Close &All", CM_CLOSECHILDREN},
};

const MenuItemResource HelpItems[] = {
    {"&Help", CM_MENUHELP},
    {"&About...", CM_MENUABOUT},
};

// Taking the array by reference lets the compiler deduce N, and a plain pointer is refused at
// compile time rather than miscounted.
template <class T, int N>
constexpr int16_t CountOf(const T (&)[N])
{
    return static_cast<int16_t>(N);
}

// The counts must belong to the array named beside them, since a popup holds only a pointer to its
// items.
const MenuPopupResource MyMenuPopups[] = {
    {"&File", FileItems, CountOf(FileItems), false},
    {"&Maze", MazeItems, CountOf(MazeItems), false},
    {"&Window", WindowItems, CountOf(WindowItems), false},
    {"&Help", HelpItems, CountOf(HelpItems), true},
};

const MenuResource Menus[] = {
    {"MyMenu", MyMenuPopups, CountOf(MyMenuPopups)},
};

// Compares without regard to case. "MyMenu" equals "MYMENU"; against "MyMenus" the loop stops with
// a terminator on one side and 's' on the other, so the names differ.
bool SameName(const char* a, const char* b)
{
    for (; *a && *b; ++a, ++b) {
        // toupper is undefined for negative values, which a plain char above 127 may have, hence
        // the casts.
        if (std::toupper(static_cast<unsigned char>(*a)) != std::toupper(static_cast<unsigned char>(*b)))
            return false;
    }
    // Equal only if both names ended together.
    return *a == *b;
}

}  // namespace

const MenuResource* FindMenuResource(const char* name)
{
    // SameName reads through both pointers, so a null name has to stop here.
    if (name == nullptr)
        return nullptr;
    for (const MenuResource& menu : Menus) {
        if (SameName(menu.name, name))
            return &menu;
    }
    return nullptr;
}
