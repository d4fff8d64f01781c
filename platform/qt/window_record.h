// What the window manager keeps for each window, and how its parts reach one
// another. Private to the platform layer.
#pragma once

#include "platform/qt/widget_of_window.h"
#include "platform/bitmap.h"
#include "platform/message_queue.h"
#include "platform/window_manager.h"
#include "platform/winservices.h"

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <Qt>

#include <vector>

class AccessibleTable;
class QMenu;
class QImage;
class QWidget;

enum class WindowKind { Frame, MDIClient, MDIChild, Surface, Dialog };

struct WindowRecord {
    WindowKind kind;
    WindowRecord* parent = nullptr;  // the window this one lies inside, or null
    QWidget* widget = nullptr;       // what WidgetOfWindow gives
    QWidget* outer = nullptr;        // the widget to show, caption and delete
    WNDPROC procedure = nullptr;
    void* data = nullptr;

    // Drawing surfaces only: the backing store, the part of it waiting for
    // WM_PAINT, and the device contexts open on it.
    Bitmap bitmap;
    QRect invalid;
    bool erase = false;
    int openDCs = 0;
    // What the surface holds, for assistive technology; not owned.
    AccessibleTable* accessibleTable = nullptr;

    // MDI clients only: how many children have been made in it, for the
    // cascade of new children.
    int childrenMade = 0;

    // MDI clients only: the frame's popup that lists the children, the
    // command of the first item, and the children the list showed last time.
    QPointer<QMenu> windowMenu;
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

// ---- The queue (message_queue.cpp) ------------------------------------------

void PostInputMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, Qt::KeyboardModifiers modifiers);
uint8_t KeyStateOf(Qt::KeyboardModifiers modifiers);
// Ends a wait in GetMessage or PeekMessage, so a new paint or message is seen.
void WakeMessageWait();
// Ends a wait of PeekMessage for input, as pointer input does.
void WakeInputWait();
// Has the event loops of modal dialogs and message boxes dispatch the
// program's paints and other messages that are not input; once the
// application exists.
void DispatchDuringModalLoops();

// ---- Painting (window_paint.cpp) --------------------------------------------

// Gives the surface a backing store of its widget's size and pixel ratio if it
// has not got one already; a new one is white and waits for a full repaint.
void FitBackingStore(WindowRecord* record);
// Frees the backing store of a window that cannot be seen; FitBackingStore
// makes a new one, and a full repaint, when it is shown again.
void DropBackingStore(WindowRecord* record);
// A window whose client area waits for WM_PAINT, within `filter` (0: any).
WindowRecord* WindowNeedingPaint(HWND filter);
// Shows on the screen what has been painted through GetDC since the last
// flush: at once, or at the toolkit's next paint.
enum class Flush { Now, Soon };
void FlushTouchedAreas(Flush when);
// The backing store as an image over the same pixels, not a copy.
QImage ImageOfBitmap(Bitmap& bitmap);

// ---- The window system (window_system.cpp) ----------------------------------

// True once a widget application exists, so that windows can be shown.
bool WidgetApplicationRunning();

// ---- The pointer (pointer.cpp) ----------------------------------------------

void NotePointerPosition(const QPoint& global);
// The capture of a window being destroyed ends, and so does any drag of it.
void ForgetCapture(HWND window);
// The capture's drag ends now (its window gets WM_LBUTTONUP, once) when the
// left button is up, or at once: its release went elsewhere, or the capture
// was taken away.
void EndCaptureIfButtonUp();
void EndCaptureDragNow();

// ---- Activation (modal_activation.cpp) --------------------------------------

// Activating a window that a modal dialog or message box blocks activates
// the topmost modal window instead.
void KeepActivationWithModalWindows();

// ---- Input while a window holds the capture (captured_input.cpp) -------------

// Keys wait in the queue, and mouse input anywhere is the capture's.
void WatchCapturedInput();
