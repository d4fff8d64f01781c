/*
 * Holds posted messages in arrival order and hands a taker the first one it accepts; when none
 * fits, it makes a WM_PAINT on the spot for a window that needs one. Taking a posted message also
 * records the modifier keys stored with it, and GetKeyState answers from that record, so a handler
 * sees the keys as they were given when the message was queued.
 */
#include "platform/message_queue.h"

#include "platform/capture.h"

#include <chrono>
#include <deque>

namespace {

struct QueuedMessage {
    MSG msg;
    uint8_t keys;
};

std::deque<QueuedMessage>& Queue()
{
    static std::deque<QueuedMessage> queue;
    return queue;
}

WindowFacts known{nullptr, nullptr, nullptr, nullptr};
uint8_t retrievedKeys = 0;

DWORD Milliseconds()
{
    // Counts from the first call, so the first stamp is about 0; the DWORD wraps after 2^32 ms,
    // about 49.7 days.
    static const auto start = std::chrono::steady_clock::now();
    return static_cast<DWORD>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
}

MSG Stamped(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const POINT point = known.cursor ? known.cursor() : POINT{0, 0};
    return MSG{window, message, wParam, lParam, Milliseconds(), point};
}

bool InRange(UINT message, UINT filterMin, UINT filterMax)
{
    if (filterMin == 0 && filterMax == 0)
        return true;
    return message >= filterMin && message <= filterMax;
}

bool ForWindow(HWND target, HWND filter)
{
    // Without a within callback, a taker that names a window gets no posted message.
    return filter == nullptr || (known.within && known.within(target, filter));
}

constexpr UINT KeyLast = 0x0108;

// Input to the windows a modal dialog blocks (mouse, keys, menu commands,
// close requests, dropped files) and the quit message wait for the handler
// to return.
bool HeldWhileModal(UINT message)
{
    return message == WM_QUIT || message == WM_COMMAND || message == WM_CLOSE || message == WM_DROPFILES ||
           (message >= WM_KEYDOWN && message <= KeyLast) || (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST);
}

bool Accepts(const Taker& taker, const MSG& msg)
{
    // The window and range filters are not consulted for a modal loop.
    if (taker.modalLoop)
        return !HeldWhileModal(msg.message);
    return InRange(msg.message, taker.filterMin, taker.filterMax) && ForWindow(msg.hwnd, taker.window);
}

}  // namespace

void SetWindowFacts(const WindowFacts& facts) { known = facts; }

void QueueMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, uint8_t keys)
{
    Queue().push_back(QueuedMessage{Stamped(window, message, wParam, lParam), keys});
    NoteQueuedForCapture(window, message);
    // Woken last, so that the waiter finds the message already queued.
    if (known.wake)
        known.wake();
}

void PurgeMessages(HWND window)
{
    auto& queue = Queue();
    for (auto it = queue.begin(); it != queue.end();) {
        if (it->msg.hwnd == window)
            it = queue.erase(it);
        else
            ++it;
    }
}

bool IsMessageQueued(HWND window, UINT message)
{
    for (const QueuedMessage& queued : Queue()) {
        if (queued.msg.hwnd == window && queued.msg.message == message)
            return true;
    }
    return false;
}

bool TakeNextMessage(MSG* msg, const Taker& taker, bool remove)
{
    auto& queue = Queue();
    for (auto it = queue.begin(); it != queue.end(); ++it) {
        // What is passed over keeps its place for a later taker.
        if (!Accepts(taker, it->msg))
            continue;
        *msg = it->msg;
        // Recorded even when the message is only peeked at and stays queued.
        retrievedKeys = it->keys;
        if (remove || taker.modalLoop)
            queue.erase(it);
        return true;
    }
    // For example, a filter of WM_KEYDOWN to KeyLast leaves out WM_PAINT (0x000F), so no paint is
    // offered.
    if (!taker.modalLoop && !InRange(WM_PAINT, taker.filterMin, taker.filterMax))
        return false;
    // A paint leaves retrievedKeys as the last posted message set it.
    const HWND due = known.needingPaint ? known.needingPaint(taker.modalLoop ? nullptr : taker.window) : nullptr;
    if (due == nullptr)
        return false;
    *msg = Stamped(due, WM_PAINT, 0, 0);
    return true;
}

uint8_t RetrievedKeys() { return retrievedKeys; }
void RestoreRetrievedKeys(uint8_t keys) { retrievedKeys = keys; }

void PostQuitMessage(int exitCode) { QueueMessage(nullptr, WM_QUIT, static_cast<WPARAM>(exitCode), 0, 0); }

int16_t GetKeyState(int virtualKey)
{
    uint8_t key;
    switch (virtualKey) {
    case VK_SHIFT:
        key = ShiftDown;
        break;
    case VK_CONTROL:
        key = ControlDown;
        break;
    case VK_MENU:
        key = AltDown;
        break;
    default:
        return 0;
    }
    // -128 is 0xFF80 in 16 bits: the sign bit says the key is down, and the low toggle bit stays
    // clear.
    return (retrievedKeys & key) ? static_cast<int16_t>(-128) : 0;
}
