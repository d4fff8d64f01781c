// The window system's timers (SetTimer): when each falls due, and which is
// due for a taker of messages.
#pragma once

#include "platform/timers.h"
#include "platform/windows/message_queue.h"

#include <chrono>
#include <vector>

class WindowTimers {
public:
    void Set(HWND window, UINT id, UINT milliseconds);
    bool Kill(HWND window, UINT id);

    // How long a wait of `timeoutMs` (negative: without end) may last before
    // a timer falls due: 0 when one is due now, which then counts as told
    // of (it waits for a taker) and runs on from now, so that a loop that
    // never takes it still comes round at its pace and never spins.
    int Timeout(int timeoutMs);
    // WM_TIMER of a timer due (or told of) for `taker`, if there is one.
    bool Take(MSG* msg, const Taker& taker, bool remove);

private:
    typedef std::chrono::steady_clock Clock;
    struct Timer {
        HWND window;
        UINT id;
        Clock::duration period;
        Clock::time_point due;
        bool told;  // fell due in a wait; waits for its taker
    };
    std::vector<Timer> timers_;
};
