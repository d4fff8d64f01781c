// The window manager's services for the framework: making and unmaking
// windows, their procedures, the MDI client's operations and a frame's menu
// bar. Plain handles and resources only; no host types.
#pragma once

#include "platform/resource_types.h"
#include "platform/winservices.h"

#include <vector>

// ---- Making and unmaking windows --------------------------------------------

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
// Destroying many windows at once: from Begin to End (which may nest), an
// MDI client whose active child goes makes the child longest inactive the
// active one meanwhile (Close All destroys it last), and when the batch ends
// activates the child that was active last before the batch, once.
void BeginDestroyingWindows();
void EndDestroyingWindows();
BOOL IsWindow(HWND window);
// Whether the window is minimised (shown as an icon).
BOOL IsIconic(HWND window);
BOOL SetWindowText(HWND window, LPCSTR text);
BOOL ShowWindow(HWND window, int showCommand);

// The procedure and the data pointer (the framework's window object).
void SetWindowProc(HWND window, WNDPROC procedure, void* data);
void* GetWindowData(HWND window);

// ---- The MDI client's operations --------------------------------------------

// The active child of `client`, or 0; with `maximized`, whether it is
// maximised.
HWND MDIGetActive(HWND client, BOOL* maximized = nullptr);
// Makes `child` the active child, restoring it if it is minimised; a
// maximised state stays as it is.
void MDIActivate(HWND client, HWND child);
// Activates the child after the active one, round to the first.
void MDINext(HWND client);
// Lays the children side by side, filling the client area.
void MDITile(HWND client);
// Staggers the children from the top-left, each a caption's height on.
void MDICascade(HWND client);
// Lines the minimised children up along the bottom of the client area, left
// to right, in rows upwards; the others stay where they are.
void MDIIconArrange(HWND client);
// The children of `client`, in the order they were made.
std::vector<HWND> MDIGetChildren(HWND client);
// The children of `client` as they lie on one another: the front one (the
// active child) first.
std::vector<HWND> MDIGetChildrenFrontToBack(HWND client);
// Opens the active child's system menu; FALSE when there is no active child.
BOOL MDIShowSystemMenu(HWND client);

// ---- A frame's menu bar -----------------------------------------------------

// Gives `frame` (a frame window) the menu bar `menu`. Each item posts
// WM_COMMAND with its identifier to the frame; popups marked for the right
// end go there, behind the others. Alt pressed and released alone selects the
// menu bar.
BOOL SetFrameMenu(HWND frame, const MenuResource& menu);

// Makes the popup at `position` of the frame's menu bar the client's window
// menu: whenever it opens, the open children are listed at its end as "&1
// NAME" to "&9 NAME" in the order they were made, the active one checked,
// the first with the command `firstChildCommand`, each next one with the one
// after. With more than nine, the active child is always among those listed,
// and a tenth item "&More Windows..." has the command MDIMoreWindowsCommand.
// Choosing an item posts its command to the frame.
BOOL MDISetMenu(HWND client, int position, UINT firstChildCommand);
constexpr UINT MDIMoreWindowsCommand(UINT firstChildCommand) { return firstChildCommand + 9; }

// For a command of the list of children, activates the child it stood for
// when the list was last shown, and returns TRUE; FALSE for any other
// command (or a child since gone), "More Windows..." among them.
BOOL MDIActivateListed(HWND client, UINT command);
