// What the window system keeps for each window, and the registry of them.
// Private to the window system; a driver asks what it needs through
// window_driver.h.
#pragma once

#include "platform/graphics/bitmap.h"
#include "platform/windows/dialog_state.h"
#include "platform/windows/mdi_children.h"
#include "platform/windows/scroll_bars.h"
#include "platform/windows/window_driver.h"
#include "platform/window_manager.h"
#include "platform/winservices.h"

#include <memory>
#include <vector>

class AccessibleTable;

struct WindowRecord {
    WindowKind kind;
    WindowRecord* parent = nullptr;  // the window this one lies inside, or null
    int liveChildren = 0;            // live windows whose parent this one is
    std::unique_ptr<DriverWindow> shown;  // what the driver shows it with
    WNDPROC procedure = nullptr;
    void* data = nullptr;
    // As ShowWindow last showed it; an MDI child's is its client's
    // (MDIChildren), and a client shows with its frame.
    ShowState showState = ShowState::Hidden;

    // Drawing surfaces only: the backing store, the part of it waiting for
    // WM_PAINT, and the device contexts open on it.
    Bitmap bitmap;
    SurfaceSize clientSize;  // what the backing store was fitted to
    PixelArea invalid;
    bool erase = false;
    int openDCs = 0;
    ScrollBars scrollBars;
    // What the surface holds, for assistive technology; not owned.
    AccessibleTable* accessibleTable = nullptr;

    // MDI clients only: how many children have been made in it, for the
    // cascade of new children, and the children themselves.
    int childrenMade = 0;
    MDIChildren children;

    // Dialog boxes only, while they run.
    DialogState* dialog = nullptr;

    // MDI clients only: the command of the first item of the window menu's
    // list of children, and the children the list showed last time.
    UINT firstChildCommand = 0;
    std::vector<HWND> listedChildren;
};

inline HWND HandleOf(WindowRecord* record) { return reinterpret_cast<HWND>(record); }

// ---- The registry (window_record.cpp) ---------------------------------------

WindowRecord* NewWindowRecord(WindowKind kind, WindowRecord* parent);
// The live window behind `window`, or null for 0, a destroyed or a foreign one.
WindowRecord* RecordOf(HWND window);
// Every live window, oldest first.
const std::vector<WindowRecord*>& LiveWindows();
// True when `record` is `ancestor` or lies inside it.
bool IsWithin(const WindowRecord* record, const WindowRecord* ancestor);
// Takes the window out of the registry; its memory stays while device
// contexts are open on its image (ReleaseDC frees it then).
void RetireWindowRecord(WindowRecord* record);
void FreeRetiredRecordIfUnused(WindowRecord* record);
// Gives the memory of the windows freed since the last call back to the
// system; the queue calls it before it waits.
void ReturnFreedMemory();
// A large block was freed: the next ReturnFreedMemory gives it back.
void MarkMemoryFreed();

// ---- Painting (window_paint.cpp) --------------------------------------------

// Gives the surface a backing store of its client area's size and pixel
// ratio if it has not got one already; a new one is white and waits for a
// full repaint.
void FitBackingStore(WindowRecord* record);
// Frees the backing store of a window that cannot be seen; FitBackingStore
// makes a new one, and a full repaint, when it is shown again.
void DropBackingStore(WindowRecord* record);
// Does the fill that a paint DC on the window still owes (OweFill), so that
// its pixels can be shown or painted through another DC.
void SettleOwedFills(WindowRecord* record);
// Whether the window shows on the screen: it and every window it lies in
// shown, and none of them a minimised MDI child (which shows only its title).
bool ShowsOnScreen(WindowRecord* record);
// A window whose client area waits for WM_PAINT, within `filter` (0: any).
WindowRecord* WindowNeedingPaint(HWND filter);
// Shows on the screen what has been painted through GetDC since the last
// flush: at once, or at the host's next paint.
enum class Flush { Now, Soon };
void FlushTouchedAreas(Flush when);
