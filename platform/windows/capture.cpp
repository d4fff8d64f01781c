// The mouse capture. The driver grabs the pointer for it where the host
// gives ordinary windows a grab; either way, the holder's drag always ends
// with a WM_LBUTTONUP.
#include "platform/windows/capture.h"

#include "platform/windows/message_queue.h"
#include "platform/windows/window_system.h"

namespace {

// Null while no window system runs; GetCapture, ForgetCapture and NoteQueuedForCapture then do
// nothing.
CaptureState* Capture()
{
    WindowSystem* system = RunningWindowSystem();
    return system ? &system->Capture() : nullptr;
}

void NoteCaptureHolder(HWND window)
{
    WindowSystem& system = TheWindowSystem();
    system.Capture().holder = window;
    // A button-up already waiting for the new holder counts as its release, so EndCaptureDragNow
    // will not queue a second one.
    system.Capture().releaseQueued = window != nullptr && system.Queue().IsQueued(window, WM_LBUTTONUP);
}

}  // namespace

void NoteQueuedForCapture(HWND window, UINT message)
{
    CaptureState* capture = Capture();
    if (capture && capture->holder != nullptr && window == capture->holder && message == WM_LBUTTONUP)
        capture->releaseQueued = true;
}

HWND SetCapture(HWND window)
{
    if (RecordOf(window) == nullptr)
        return nullptr;
    // Read before ReleaseCapture, which clears the holder that must be returned.
    const HWND previous = GetCapture();
    if (previous && previous != window)
        ReleaseCapture();
    TheWindowSystem().Driver().GrabPointer(window);
    NoteCaptureHolder(window);
    return previous;
}

BOOL ReleaseCapture()
{
    if (RunningWindowSystem() == nullptr)
        return FALSE;
    TheWindowSystem().Driver().ReleasePointer();
    NoteCaptureHolder(nullptr);
    return TRUE;
}

HWND GetCapture()
{
    CaptureState* capture = Capture();
    return capture && IsWindow(capture->holder) ? capture->holder : nullptr;
}

void ForgetCapture(HWND window)
{
    CaptureState* capture = Capture();
    if (capture == nullptr || capture->holder != window)
        return;
    // The button-up is queued for no window, since the holder is being forgotten, yet its drag
    // still has to end.
    if (capture->holder != nullptr) {
        capture->holder = nullptr;
        capture->releaseQueued = false;
        QueueMessage(nullptr, WM_LBUTTONUP, 0, 0, 0);
    }
    ReleaseCapture();
}

// Only while a window holds the capture is the driver asked for the buttons.
void EndCaptureIfButtonUp()
{
    if (GetCapture() != nullptr && !(TheWindowSystem().Driver().InputDown().buttons & MK_LBUTTON))
        EndCaptureDragNow();
}

// Queues at most one button-up per capture: it does not set releaseQueued itself but relies on
// NoteQueuedForCapture being told of the message.
void EndCaptureDragNow()
{
    const HWND holder = GetCapture();
    if (holder == nullptr)
        return;
    WindowDriver& driver = TheWindowSystem().Driver();
    const POINT at = driver.ScreenToClient(holder, driver.PointerPosition());
    if (TheWindowSystem().Capture().releaseQueued)
        return;
    const InputState down = driver.InputDown();
    // The casts keep the low 16 bits of each coordinate, so a pointer 5 pixels left of the client
    // area (x = -5) travels as 0xFFFB and must be read back as signed.
    QueueMessage(holder, WM_LBUTTONUP, down.buttons, MAKELPARAM(static_cast<WORD>(at.x), static_cast<WORD>(at.y)),
                 down.modifiers);
}
