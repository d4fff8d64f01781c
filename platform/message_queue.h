// The program's message queue, without the waiting: what is queued, which
// message a taker gets next, and what the loops of modal dialogs hold back.
// The driver does the waiting and tells the queue about windows.
#pragma once

#include "platform/winservices.h"

#include <cstdint>

// Which modifiers were down when a message was made.
enum KeyState : uint8_t { ShiftDown = 1, ControlDown = 2, AltDown = 4 };

// What the queue asks of the window manager; each may be null.
struct WindowFacts {
    // True when `window` is `ancestor` or lies inside it (a live window).
    bool (*within)(HWND window, HWND ancestor);
    // A window waiting for WM_PAINT, within `filter` (0: any), or 0.
    HWND (*needingPaint)(HWND filter);
    // Where the pointer is, in screen coordinates.
    POINT (*cursor)();
    // Ends a wait for a message, so that a new one is seen.
    void (*wake)();
};
void SetWindowFacts(const WindowFacts& facts);

void QueueMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, uint8_t keys);
void PurgeMessages(HWND window);
// True when a `message` for `window` is waiting in the queue.
bool IsMessageQueued(HWND window, UINT message);

// Who takes a message: GetMessage and PeekMessage with their filters, or a
// modal loop, which takes any message it does not hold back.
struct Taker {
    HWND window = nullptr;
    UINT filterMin = 0, filterMax = 0;
    bool modalLoop = false;
};

// The next message for `taker`: a posted one, or else a paint, which stays
// due until BeginPaint takes it whether or not it is removed. A modal loop
// always removes what it takes.
bool TakeNextMessage(MSG* msg, const Taker& taker, bool remove);

// The key state of the message last taken; a modal loop that dispatches a
// message puts back the state its handler had.
uint8_t RetrievedKeys();
void RestoreRetrievedKeys(uint8_t keys);
