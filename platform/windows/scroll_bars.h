// What the window system keeps of a window's scroll bars, and the client
// area they leave. Private to the platform layer.
#pragma once

#include "platform/scrolling.h"

struct WindowRecord;
struct SurfaceSize;

struct ScrollBarState {
    int minimum = 0, maximum = 0;
    UINT page = 0;
    int position = 0;
    int trackPosition = 0;

    // The largest position the page leaves.
    int LastPosition() const;
    // A bar shows while its range holds more than a page.
    bool Shown() const;
};

struct ScrollBars {
    ScrollBarState bar[2];  // SB_HORZ, SB_VERT
};

// The client area: the surface the driver shows, less the bars that show.
SurfaceSize ClientSizeOf(WindowRecord* record);

// The user drags a bar's thumb: where it is now, for GetScrollInfo's
// nTrackPos. For the driver.
void NoteScrollTrackPosition(HWND window, int bar, int position);
