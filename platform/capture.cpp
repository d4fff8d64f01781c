/*
 * Keeps one holder and one flag saying whether its WM_LBUTTONUP is already queued; ending a drag
 * queues the message only when the flag is clear.
 */
#include "platform/capture.h"

#include "platform/message_queue.h"

namespace {

HWND holder = nullptr;
bool releaseQueued = false;

}  // namespace

void NoteCaptureHolder(HWND window)
{
    holder = window;
    // A release queued before this call counts too, so the flag is read from the queue, not simply
    // reset.
    releaseQueued = window != nullptr && IsMessageQueued(window, WM_LBUTTONUP);
}

HWND CaptureHolder() { return holder; }

void NoteQueuedForCapture(HWND window, UINT message)
{
    if (holder != nullptr && window == holder && message == WM_LBUTTONUP)
        releaseQueued = true;
}

void EndCaptureDrag(POINT client, WPARAM buttons, uint8_t keys)
{
    if (holder == nullptr || releaseQueued)
        return;
    QueueMessage(holder, WM_LBUTTONUP, buttons, MAKELPARAM(static_cast<WORD>(client.x), static_cast<WORD>(client.y)),
                 keys);
}

void EndCaptureOfVanishedWindow()
{
    if (holder == nullptr)
        return;
    holder = nullptr;
    releaseQueued = false;
    QueueMessage(nullptr, WM_LBUTTONUP, 0, 0, 0);
}
