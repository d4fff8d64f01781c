// The list of open children that an MDI client keeps at the end of its
// window menu: what each item says and stands for. No host types, so that
// the rules for the list stay apart from the menu that shows it.
#pragma once

#include "platform/winservices.h"

#include <string>
#include <vector>

struct OpenChild {
    HWND window;
    std::string caption;  // UTF-8
};

struct WindowListItem {
    std::string text;  // as the menu shows it: an ampersand marks an access letter
    UINT command;
    HWND child;
};

// The items for the open children, given in the order they were made, the
// first with `firstCommand` and each next one with the command after.
std::vector<WindowListItem> WindowListItems(const std::vector<OpenChild>& children, UINT firstCommand);
