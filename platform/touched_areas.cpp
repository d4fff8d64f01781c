/*
 * Keeps one merged area per window and the start time of the current display frame, both in
 * function-local statics. Painting adds to the list through NoteTouched, and TakeTouched hands the
 * whole list over and leaves it empty.
 */
#include "platform/touched_areas.h"

#include <algorithm>
#include <chrono>

namespace {

// Setting the system time does not move this clock, so it cannot stretch or cut a frame.
typedef std::chrono::steady_clock Clock;

std::vector<std::pair<HWND, PixelArea>>& Touched()
{
    static std::vector<std::pair<HWND, PixelArea>> touched;
    return touched;
}

Clock::time_point& FrameStart()
{
    static Clock::time_point start = Clock::now();
    return start;
}

}  // namespace

void NoteTouched(HWND window, const PixelArea& area)
{
    if (area.Empty())
        return;
    auto& touched = Touched();
    for (auto& entry : touched) {
        if (entry.first == window) {
            entry.second = entry.second.United(area);
            return;
        }
    }
    // First touch appends, and later ones merge in place, which keeps the list oldest first.
    touched.emplace_back(window, area);
}

void ForgetTouched(HWND window)
{
    auto& touched = Touched();
    touched.erase(std::remove_if(touched.begin(), touched.end(), [window](const auto& e) { return e.first == window; }),
                  touched.end());
}

std::vector<std::pair<HWND, PixelArea>> TakeTouched()
{
    std::vector<std::pair<HWND, PixelArea>> taken;
    taken.swap(Touched());
    return taken;
}

void StartFrame() { FrameStart() = Clock::now(); }

bool FrameOver() { return Clock::now() - FrameStart() >= std::chrono::milliseconds(FrameMilliseconds); }
