// Timers: a window asks to be told, again and again, that some time has
// passed.
#pragma once

#include "platform/winservices.h"

// wParam the timer's identifier. It comes when the queue holds nothing else
// for its taker and no paint is due, and never twice in a row for a timer
// nobody took meanwhile; a wait that a timer ends comes back even when its
// taker does not take WM_TIMER (a drag loop's PeekMessage of mouse
// messages comes round as often as the timer).
constexpr UINT WM_TIMER = 0x0113;

// Every `milliseconds` from now on, WM_TIMER with `id` to `window`; setting
// the same window's `id` again starts it anew. Returns `id`, or 0 on failure.
UINT SetTimer(HWND window, UINT id, UINT milliseconds, void* unused = nullptr);
BOOL KillTimer(HWND window, UINT id);
