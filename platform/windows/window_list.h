// The list of open children that an MDI client keeps at the end of its
// window menu: what each item says and stands for. No host types, so that
// the rules for the list stay apart from the menu that shows it.
#pragma once

#include "platform/window_manager.h"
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
    HWND child;    // 0 for "More Windows..."
    bool checked;  // the active child's item
};

// How many children the list names; "More Windows..." stands for the rest.
constexpr size_t ListedChildrenMost = 9;

// The items for the open children, given in the order they were made:
// "&1 NAME" to "&9 NAME", the first with `firstCommand` and each next one
// with the command after, the active child's checked. With more than nine,
// the active child is always listed (in the ninth place if it would not be),
// and a tenth item "&More Windows..." has MDIMoreWindowsCommand(firstCommand).
std::vector<WindowListItem> WindowListItems(const std::vector<OpenChild>& children, HWND active,
                                            UINT firstCommand);

// The items the client's window menu lists as it opens; the client keeps
// which child each one stood for, for MDIActivateListed.
std::vector<WindowListItem> ListChildrenInWindowMenu(HWND client, const std::vector<OpenChild>& children,
                                                     HWND active);
