// How window objects meet their windows: one window procedure for all of
// them, which finds the object and hands it the message. Private to the
// framework.
#pragma once

#include "platform/winservices.h"

class TWindow;

// Makes `window` the object's window: HWindow, and its messages to the object.
void AttachWindow(TWindow* object, HWND window);

// The window object behind a window, or null.
TWindow* WindowObjectOf(HWND window);
