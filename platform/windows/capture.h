// The mouse capture: which window holds it, and whether the WM_LBUTTONUP
// that ends its drag is on its way. A handler that loops until that message
// comes must always get it, whatever took the button's release; the driver
// says when the host has lost it.
#pragma once

#include "platform/winservices.h"

struct CaptureState {
    HWND holder = nullptr;  // live or not
    bool releaseQueued = false;
};

// The queue tells of each message it queues, so a real release counts.
void NoteQueuedForCapture(HWND window, UINT message);

// The capture of a window being destroyed ends, and what was queued for it
// with it: a WM_LBUTTONUP for no window ends any loop that is waiting for one.
void ForgetCapture(HWND window);
// The capture's drag ends now (its window gets WM_LBUTTONUP at the pointer,
// once, unless one is queued for it already) when the left button is up,
// or at once: its release went elsewhere, or the capture was taken away.
void EndCaptureIfButtonUp();
void EndCaptureDragNow();
