/*
 * Gathers painted areas until a flush: Note merges each into its window's one entry, Take hands
 * over the lot and leaves none, and the clock that FrameOver reads restarts when StartFrame is
 * called.
 */
#include "platform/windows/touched_areas.h"

#include <algorithm>

void TouchedAreas::Note(HWND window, const PixelArea& area)
{
    if (area.Empty())
        return;
    for (auto& entry : touched_) {
        if (entry.first == window) {
            entry.second = entry.second.United(area);
            return;
        }
    }
    touched_.emplace_back(window, area);
}

void TouchedAreas::Forget(HWND window)
{
    touched_.erase(std::remove_if(touched_.begin(), touched_.end(), [window](const auto& e) { return e.first == window; }),
                   touched_.end());
}

std::vector<std::pair<HWND, PixelArea>> TouchedAreas::Take()
{
    std::vector<std::pair<HWND, PixelArea>> taken;
    // The swap empties the list before the caller presents anything, so an area noted meanwhile
    // waits for the next Take.
    taken.swap(touched_);
    return taken;
}

void TouchedAreas::StartFrame() { frameStart_ = Clock::now(); }

bool TouchedAreas::FrameOver() const
{
    return Clock::now() - frameStart_ >= std::chrono::milliseconds(FrameMilliseconds);
}
