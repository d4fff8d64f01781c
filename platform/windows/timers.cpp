/*
 * Keeps the windows' timers and turns those that fall due into WM_TIMER messages, made when taken
 * and never queued. Before a wait, Timeout shortens it to the nearest timer or marks a due one as
 * told. Take then offers a told or due timer and starts its next period when the message is
 * removed.
 */
#include "platform/windows/timers.h"

#include "platform/windows/window_record.h"
#include "platform/windows/window_system.h"

#include <algorithm>

void WindowTimers::Set(HWND window, UINT id, UINT milliseconds)
{
    Kill(window, id);
    // At least a millisecond, so that a period of 0 still moves the due time forward.
    const Clock::duration period = std::chrono::milliseconds(std::max<UINT>(milliseconds, 1));
    timers_.push_back(Timer{window, id, period, Clock::now() + period, false});
}

bool WindowTimers::Kill(HWND window, UINT id)
{
    const auto gone = std::remove_if(timers_.begin(), timers_.end(),
                                     [&](const Timer& t) { return t.window == window && t.id == id; });
    const bool found = gone != timers_.end();
    timers_.erase(gone, timers_.end());
    return found;
}

int WindowTimers::Timeout(int timeoutMs)
{
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const Timer& t) { return !IsWindow(t.window); }),
                  timers_.end());
    const Clock::time_point now = Clock::now();
    int timeout = timeoutMs;
    for (Timer& timer : timers_) {
        // The told mark keeps the timer takeable while its due time moves on. Otherwise a loop
        // whose filter refuses WM_TIMER would get 0 each time and never really wait.
        if (timer.due <= now) {
            timer.told = true;
            timer.due = now + timer.period;
            return 0;
        }
        // Rounded up, so that 0.4 ms left waits 1 ms and does not end early.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(timer.due - now).count();
        // A negative timeout means no limit: -1 with 250 ms left becomes 250.
        timeout = timeout < 0 ? static_cast<int>(left) : std::min(timeout, static_cast<int>(left));
    }
    return timeout;
}

bool WindowTimers::Take(MSG* msg, const Taker& taker, bool remove)
{
    if (!taker.modalLoop && !InFilter(WM_TIMER, taker.filterMin, taker.filterMax))
        return false;
    const Clock::time_point now = Clock::now();
    for (Timer& timer : timers_) {
        if (!(timer.told || timer.due <= now) || !IsWindow(timer.window))
            continue;
        WindowRecord* record = RecordOf(timer.window);
        if (taker.window != nullptr && !IsWithin(record, RecordOf(taker.window)))
            continue;
        *msg = MSG{timer.window, WM_TIMER, static_cast<WPARAM>(timer.id), 0, 0, POINT{0, 0}};
        // A peeked timer keeps its mark and is offered again.
        if (remove) {
            timer.told = false;
            // Counted from the taking, so a late taker finds no backlog of missed periods.
            timer.due = now + timer.period;
        }
        return true;
    }
    return false;
}

UINT SetTimer(HWND window, UINT id, UINT milliseconds, void*)
{
    WindowSystem* system = RunningWindowSystem();
    // An id of 0 is refused because 0 is the failure result.
    if (system == nullptr || !IsWindow(window) || id == 0)
        return 0;
    system->Timers().Set(window, id, milliseconds);
    // A wait already under way chose its timeout without this timer.
    system->Driver().Wake();
    return id;
}

BOOL KillTimer(HWND window, UINT id)
{
    WindowSystem* system = RunningWindowSystem();
    return system && system->Timers().Kill(window, id) ? TRUE : FALSE;
}
