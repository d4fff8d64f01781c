// How the window services put a device context on a bitmap. For the driver
// and the tests; the model and the program only see HDC.
#pragma once

#include "platform/graphics/bitmap.h"
#include "platform/winservices.h"

#include <functional>
#include <vector>

// A device context that paints into `target` (not owned). After each drawing
// call, `touched` is told the logical area that changed. A fresh DC holds a
// 1-pixel black solid pen, a white brush and the white background colour.
// A window's DC names its `owner` (the window system's record of it), so
// that this one registry of DCs also says which window each paints on.
HDC CreateBitmapDC(Bitmap* target, std::function<void(const PixelArea&)> touched = {}, const void* owner = nullptr);
// The owner a live DC was made with, or null.
const void* OwnerOfDC(HDC dc);
// The live DCs made with `owner`; with null, every live DC that has one.
std::vector<HDC> DCsOwnedBy(const void* owner);

// Frees the DC (not its bitmap). Objects still selected into it stay alive;
// their owners delete them.
void DeleteBitmapDC(HDC dc);

// The bitmap a DC paints into, or nullptr; any fill it owes is done first.
Bitmap* BitmapOfDC(HDC dc);

// The DC owes a fill of `logical` with `pixel` that comes before anything
// painted through it. Its figures do the fill as they go, each pixel once,
// where they leave part of a row before them; the rest is done before
// anything reads or inverts pixels through it, when it is deleted, or at
// SettleOwedFill. So a repaint that erases and then draws passes over each
// pixel once.
void OweFill(HDC dc, const PixelArea& logical, uint32_t pixel);
// The DC's figures may leave the rows of their bands after the first to be
// copied later, together with their neighbours' on the same rows (a row of
// maze blocks at once), until its pixels are read or inverted through it,
// it is deleted, another DC paints, or SettleOwedFill. For DCs whose pixels
// nobody reads before then: BeginPaint's, and memory DCs, which do so from
// the start.
void BatchFigures(HDC dc);
// Does what the DC owes: its fill, and the rows its figures left to copy.
void SettleOwedFill(HDC dc);

// Figures through the DC change only `area` of its bitmap (logical pixels
// of the bitmap, whatever the DC's origin), as a paint DC changes only the
// part that waited for painting.
void ClipDC(HDC dc, const PixelArea& area);
