// A window's scroll bars and the scrolling of its client area.
//
// A window has a horizontal and a vertical scroll bar, each a range, a page
// and a position. A bar shows only while its range holds more than a page
// (or, with no page set, while its range is not empty), and a bar that shows
// takes its thickness from the client area: the window then gets WM_SIZE
// with its new client size, as it does whenever that size changes. The user
// acts on a bar by WM_HSCROLL and WM_VSCROLL; the bar's position changes only
// when the program sets it. Moving what the client area shows is the
// program's: it paints with its DCs' origin at minus the positions
// (SetViewportOrgEx) and moves the pixels already painted by ScrollWindow.
#pragma once

#include "platform/winservices.h"

// Which bar.
constexpr int SB_HORZ = 0;
constexpr int SB_VERT = 1;

// The user acts on a bar: wParam what was asked, LOWORD(lParam) the thumb's
// position for SB_THUMBTRACK (while it is dragged) and SB_THUMBPOSITION
// (where it was let go).
constexpr UINT WM_HSCROLL = 0x0114;
constexpr UINT WM_VSCROLL = 0x0115;
constexpr WPARAM SB_LINEUP = 0;
constexpr WPARAM SB_LINELEFT = 0;
constexpr WPARAM SB_LINEDOWN = 1;
constexpr WPARAM SB_LINERIGHT = 1;
constexpr WPARAM SB_PAGEUP = 2;
constexpr WPARAM SB_PAGELEFT = 2;
constexpr WPARAM SB_PAGEDOWN = 3;
constexpr WPARAM SB_PAGERIGHT = 3;
constexpr WPARAM SB_THUMBPOSITION = 4;
constexpr WPARAM SB_THUMBTRACK = 5;
constexpr WPARAM SB_TOP = 6;
constexpr WPARAM SB_LEFT = 6;
constexpr WPARAM SB_BOTTOM = 7;
constexpr WPARAM SB_RIGHT = 7;
constexpr WPARAM SB_ENDSCROLL = 8;

// A sideways turn of the wheel (a tilt wheel, a touchpad's sideways swipe):
// as WM_MOUSEWHEEL, positive to the right.
constexpr UINT WM_MOUSEHWHEEL = 0x020E;

// What SetScrollInfo sets and GetScrollInfo gets, by fMask.
constexpr UINT SIF_RANGE = 0x0001;
constexpr UINT SIF_PAGE = 0x0002;
constexpr UINT SIF_POS = 0x0004;
constexpr UINT SIF_TRACKPOS = 0x0010;
constexpr UINT SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;

struct SCROLLINFO {
    UINT cbSize;
    UINT fMask;
    int nMin;
    int nMax;
    UINT nPage;     // how much of the range the client area shows
    int nPos;       // from nMin to nMax - nPage + 1
    int nTrackPos;  // where the thumb is while the user drags it
};

// Sets what fMask names; a position is kept within the range that the page
// leaves. Returns the position.
int SetScrollInfo(HWND window, int bar, const SCROLLINFO* info, BOOL redraw);
BOOL GetScrollInfo(HWND window, int bar, SCROLLINFO* info);
// The position, kept within the range; returns the one before.
int SetScrollPos(HWND window, int bar, int position, BOOL redraw);
int GetScrollPos(HWND window, int bar);
BOOL SetScrollRange(HWND window, int bar, int minimum, int maximum, BOOL redraw);
BOOL GetScrollRange(HWND window, int bar, int* minimum, int* maximum);

// Moves the pixels of the whole client area `dx` to the right and `dy` down
// (the rectangles must be null). What comes into view is invalidated, to be
// erased and painted by WM_PAINT, and the part that was waiting for a paint
// moves along with the pixels; nothing else is painted again.
BOOL ScrollWindow(HWND window, int dx, int dy, const RECT* scroll, const RECT* clip);
// Paints the part of the window that waits for a paint now (WM_PAINT to its
// procedure), not when the queue next has nothing else.
BOOL UpdateWindow(HWND window);

// The thickness of a vertical bar (its width) and of a horizontal one.
constexpr int SM_CXVSCROLL = 2;
constexpr int SM_CYHSCROLL = 3;
int GetSystemMetrics(int index);
