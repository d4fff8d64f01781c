// Services that only the tests and the benchmarks call, to see inside the
// graphics objects.
#pragma once

#include "platform/graphics/memory_dc.h"
#include "platform/winservices.h"

// The objects a device context holds now (0 for a null DC).
HBRUSH GetCurrentBrush(HDC dc);
HPEN GetCurrentPen(HDC dc);

// How many brushes and pens exist right now, so leaks can be seen.
int LiveBrushCount();
int LivePenCount();
