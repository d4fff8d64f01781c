// Device contexts off the screen: a picture painted as a window paints, for
// exports, the clipboard and the tests.
#pragma once

#include "platform/graphics/bitmap.h"
#include "platform/winservices.h"

// A device context on a bitmap of its own, white as a window's background,
// of `width` by `height` logical pixels, each `ratio` device pixels each way
// (rounded as figures are, so the last figure ends at the bitmap's edge).
HDC CreateMemoryDC(int width, int height, double ratio = 1.0);
BOOL DeleteMemoryDC(HDC dc);

// The pixels a memory DC has painted, or nullptr for any other DC.
const Bitmap* MemoryDCBitmap(HDC dc);
