/*
 * Holds posted messages in order and gives a taker the first one it accepts, passing over the
 * others without disturbing them. Accepts makes that choice, by filter and window for an ordinary
 * taker and by kind of message for a modal loop. Take also records the message's key state, which
 * outlives its removal from the queue.
 */
#include "platform/windows/message_queue.h"

namespace {

constexpr UINT KeyLast = 0x0108;

// Input to the windows a modal dialog blocks (mouse, keys, menu commands,
// close requests, dropped files) and the quit message wait for the handler
// to return.
bool HeldWhileModal(UINT message)
{
    return message == WM_QUIT || message == WM_COMMAND || message == WM_CLOSE || message == WM_DROPFILES ||
           (message >= WM_KEYDOWN && message <= KeyLast) || (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST);
}

}  // namespace

bool InFilter(UINT message, UINT filterMin, UINT filterMax)
{
    // Only a pair of zeros lifts the filter; 0 to 5 is an ordinary range.
    if (filterMin == 0 && filterMax == 0)
        return true;
    return message >= filterMin && message <= filterMax;
}

bool MessageQueue::Accepts(const Taker& taker, const MSG& msg) const
{
    // A modal loop's window and filter fields are not looked at.
    if (taker.modalLoop)
        return !HeldWhileModal(msg.message);
    return InFilter(msg.message, taker.filterMin, taker.filterMax) &&
           (taker.window == nullptr || (within_ && within_(msg.hwnd, taker.window)));
}

void MessageQueue::Queue(const MSG& msg, uint8_t keys) { queue_.push_back(Queued{msg, keys}); }

void MessageQueue::Purge(HWND window)
{
    for (auto it = queue_.begin(); it != queue_.end();) {
        if (it->msg.hwnd == window)
            it = queue_.erase(it);
        else
            ++it;
    }
}

bool MessageQueue::IsQueued(HWND window, UINT message) const
{
    for (const Queued& queued : queue_) {
        if (queued.msg.hwnd == window && queued.msg.message == message)
            return true;
    }
    return false;
}

bool MessageQueue::Take(MSG* msg, const Taker& taker, bool remove)
{
    for (auto it = queue_.begin(); it != queue_.end(); ++it) {
        if (!Accepts(taker, it->msg))
            continue;
        *msg = it->msg;
        // Set even when the message is only peeked at and stays queued.
        retrievedKeys_ = it->keys;
        if (remove || taker.modalLoop)
            queue_.erase(it);
        return true;
    }
    return false;
}
