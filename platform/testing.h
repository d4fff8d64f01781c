// Services that only the tests and the benchmarks call, to see inside the
// graphics objects and to paint off the screen.
#pragma once

#include "platform/winservices.h"

// The objects a device context holds now (0 for a null DC).
HBRUSH GetCurrentBrush(HDC dc);
HPEN GetCurrentPen(HDC dc);

// A device context on a bitmap of its own, white, for off-screen painting.
HDC CreateMemoryDC(int width, int height);
BOOL DeleteMemoryDC(HDC dc);

// How many brushes and pens exist right now, so leaks can be seen.
int LiveBrushCount();
int LivePenCount();
