// What the animation encoders share: the colours of the frames so far, and
// the part of a frame that differs from the one before.
#pragma once

#include "platform/graphics/bitmap.h"

#include <vector>

// Colours in the order first seen; a colour keeps its index, so the
// indices of frames written earlier stay right as colours are added.
class FramePalette {
public:
    // Adds the colours of `area` of `frame`; false when there would be
    // more than 256.
    bool Gather(const Bitmap& frame, const PixelArea& area);
    int IndexOf(uint32_t pixel) const;
    const std::vector<uint32_t>& Colours() const { return colours_; }

    // Row y of `area` of `frame` as palette indices.
    void ToIndices(const Bitmap& frame, const PixelArea& area, int y, unsigned char* indices) const;

private:
    std::vector<uint32_t> colours_;
};

// The smallest area (device pixels) holding every pixel where `after`
// differs from `before` (same size); a single pixel when none does, as a
// frame cannot be empty.
PixelArea ChangedArea(const Bitmap& before, const Bitmap& after);

// The whole bitmap as an area.
inline PixelArea WholeArea(const Bitmap& frame) { return PixelArea{0, 0, frame.width, frame.height}; }
