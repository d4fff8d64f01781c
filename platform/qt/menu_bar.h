// A frame's menu bar, for the driver's files that meet it.
#pragma once

#include "platform/winservices.h"

class QMenu;

// Posts WM_COMMAND with `command` to the frame, as choosing a menu item does.
void PostMenuCommand(HWND frame, UINT command);

// The popup at `position` of the frame's menu resource, or null.
QMenu* PopupOfMenuBar(HWND frame, int position);
