// Where a window handle meets the host's widgets. Private to the platform
// layer and the framework.
#pragma once

#include "platform/winservices.h"

class QWidget;

// The widget that stands for the window (the top-level widget for a frame,
// the client surface for a child), or nullptr.
QWidget* WidgetOfWindow(HWND window);

// The window that `widget` stands for, or 0.
HWND WindowOfWidget(QWidget* widget);

// ---- Making and unmaking windows (for the framework) -----------------------

// The procedure that DispatchMessage hands a window's messages to. WM_DESTROY
// is sent to it, not queued, while the window is being destroyed.
typedef LRESULT (*WNDPROC)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// A top-level frame (a main window with a menu bar area and a central area).
HWND CreateFrameWindow(LPCSTR caption);
// The MDI client filling the frame's central area.
HWND CreateMDIClientWindow(HWND frame);
// An MDI child inside `client`: a framed sub-window around a drawing surface
// the size of its client area. Made hidden; ShowWindow shows it and makes it
// the active child.
HWND CreateMDIChildWindow(HWND client, LPCSTR caption);
// A top-level window that is one drawing surface (no menu bar).
HWND CreateSurfaceWindow(LPCSTR caption);

// Destroys the window and every window inside it, innermost first, purging
// their queued messages. Each one's procedure gets WM_DESTROY.
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);
BOOL SetWindowText(HWND window, LPCSTR text);
BOOL ShowWindow(HWND window, int showCommand);

// The procedure and the data pointer (the framework's window object).
void SetWindowProc(HWND window, WNDPROC procedure, void* data);
void* GetWindowData(HWND window);
