// The mouse capture's bookkeeping, without the host: which window holds it,
// and whether the WM_LBUTTONUP that ends its drag is on its way. A handler
// that loops until that message comes must always get it, whatever took the
// button's release; the driver says when the host has lost it.
#pragma once

#include "platform/winservices.h"

#include <cstdint>

// `window` holds the capture from now on (0: nobody does).
void NoteCaptureHolder(HWND window);
// The holder, live or not.
HWND CaptureHolder();

// The queue tells of each message it queues, so a real release counts.
void NoteQueuedForCapture(HWND window, UINT message);

// The button that began the capture is up, or the capture was taken away:
// the holder gets its WM_LBUTTONUP at `client` now, unless one is queued for
// it already. Once per capture.
void EndCaptureDrag(POINT client, WPARAM buttons, uint8_t keys);
// The holder is going away, and what was queued for it with it: a
// WM_LBUTTONUP for no window ends any loop that is waiting for one.
void EndCaptureOfVanishedWindow();
