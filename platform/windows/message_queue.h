// The program's message queue, without the waiting: what is queued, which
// message a taker gets next, and what the loops of modal dialogs hold back.
// The window system owns one; it adds the paints that fall due and does the
// waiting through its driver.
#pragma once

#include "platform/winservices.h"

#include <cstdint>
#include <deque>

// Which modifiers were down when a message was made.
enum KeyState : uint8_t { ShiftDown = 1, ControlDown = 2, AltDown = 4 };

// Who takes a message: GetMessage and PeekMessage with their filters, or a
// modal loop, which takes any message it does not hold back.
struct Taker {
    HWND window = nullptr;
    UINT filterMin = 0, filterMax = 0;
    bool modalLoop = false;
};

// True when `message` lies within the filter (0, 0: any).
bool InFilter(UINT message, UINT filterMin, UINT filterMax);

class MessageQueue {
public:
    // `within` tells whether a window is another or lies inside it.
    typedef bool (*Within)(HWND window, HWND ancestor);
    explicit MessageQueue(Within within) : within_(within) {}

    void Queue(const MSG& msg, uint8_t keys);
    void Purge(HWND window);
    // True when a `message` for `window` is waiting.
    bool IsQueued(HWND window, UINT message) const;

    // The first queued message `taker` takes, and with its key state the
    // state RetrievedKeys tells. A modal loop always removes what it takes.
    bool Take(MSG* msg, const Taker& taker, bool remove);

    // The key state of the message last taken; a modal loop that dispatches
    // a message puts back the state its handler had.
    uint8_t RetrievedKeys() const { return retrievedKeys_; }
    void RestoreRetrievedKeys(uint8_t keys) { retrievedKeys_ = keys; }

private:
    struct Queued {
        MSG msg;
        uint8_t keys;
    };
    bool Accepts(const Taker& taker, const MSG& msg) const;

    Within within_;
    std::deque<Queued> queue_;
    uint8_t retrievedKeys_ = 0;
};

// Queues a message for `window` (0: for no window) made with the modifiers
// `keys`, stamped with the time and the pointer's place.
void QueueMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, uint8_t keys);
// The next message for `taker`: a posted one, or else a paint, which stays
// due until BeginPaint takes it whether or not it is removed.
bool TakeNextMessage(MSG* msg, const Taker& taker, bool remove);
