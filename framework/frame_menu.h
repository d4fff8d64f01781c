// A frame's menu bar, built from a menu resource, with the list of open MDI
// children below the popup at the child-menu position. Private to the
// framework.
#pragma once

#include "platform/winservices.h"
#include "resources/resource_types.h"

struct FrameMenu;

// Builds the menu bar of `frame` (a frame window). Each item posts WM_COMMAND
// with its identifier to the frame; a popup marked for the right end goes
// there. The popup at `childMenuPos` lists the open children whenever it is
// opened.
FrameMenu* BuildFrameMenu(HWND frame, const MenuResource& menu, int childMenuPos);
void FreeFrameMenu(FrameMenu* menu);

// The child that a list item stood for when the list was last shown, or 0.
HWND ListedChild(const FrameMenu* menu, UINT command);
