// What has been painted through GetDC and is not yet on the screen: one
// merged area per window, and the clock of the display frame. The window
// system flushes these areas at most once per frame while a handler runs,
// and always before the queue waits.
#pragma once

#include "platform/graphics/bitmap.h"
#include "platform/winservices.h"

#include <chrono>
#include <utility>
#include <vector>

// How long a display frame lasts.
constexpr int FrameMilliseconds = 16;

class TouchedAreas {
public:
    void Note(HWND window, const PixelArea& area);
    void Forget(HWND window);
    // Every window's merged area, taken away: oldest first.
    std::vector<std::pair<HWND, PixelArea>> Take();

    // A frame begins when the touched areas are flushed or the queue has waited.
    void StartFrame();
    // True once the frame that began last has lasted its time.
    bool FrameOver() const;

private:
    typedef std::chrono::steady_clock Clock;
    std::vector<std::pair<HWND, PixelArea>> touched_;
    Clock::time_point frameStart_ = Clock::now();
};
