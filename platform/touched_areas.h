// What has been painted through GetDC and is not yet on the screen: one
// merged area per window, and the clock of the display frame. The driver
// flushes these areas at most once per frame while a handler runs, and
// always before the queue waits.
#pragma once

#include "platform/bitmap.h"
#include "platform/winservices.h"

#include <utility>
#include <vector>

// How long a display frame lasts.
constexpr int FrameMilliseconds = 16;

void NoteTouched(HWND window, const PixelArea& area);
void ForgetTouched(HWND window);
// Every window's merged area, taken away: oldest first.
std::vector<std::pair<HWND, PixelArea>> TakeTouched();

// A frame begins when the touched areas are flushed or the queue has waited.
void StartFrame();
// True once the frame that began last has lasted its time.
bool FrameOver();
