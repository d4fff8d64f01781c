/*
 * Collects frame colours into one palette and finds the rectangle where two frames differ. Gather
 * must succeed for an area before ToIndices runs on it, since ToIndices cannot report a missing
 * colour. Palette lookups ignore alpha.
 */
#include "platform/graphics/animation_frames.h"

#include <algorithm>
#include <cstring>

bool FramePalette::Gather(const Bitmap& frame, const PixelArea& area)
{
    uint32_t last = 0;
    bool any = false;
    for (int y = area.top; y < area.bottom; ++y) {
        const uint32_t* row = frame.Row(y);
        // An equal row above, already scanned, means no new colours here.
        if (y > area.top && std::memcmp(row + area.left, frame.Row(y - 1) + area.left,
                                        sizeof(uint32_t) * (area.right - area.left)) == 0)
            continue;
        for (int x = area.left; x < area.right; ++x) {
            const uint32_t pixel = row[x] | 0xFF000000u;
            if (any && pixel == last)
                continue;
            last = pixel;
            any = true;
            if (IndexOf(pixel) >= 0)
                continue;
            if (colours_.size() == 256)
                return false;
            colours_.push_back(pixel);
        }
    }
    return true;
}

int FramePalette::IndexOf(uint32_t pixel) const
{
    pixel |= 0xFF000000u;
    for (size_t k = 0; k < colours_.size(); ++k)
        if (colours_[k] == pixel)
            return static_cast<int>(k);
    return -1;
}

void FramePalette::ToIndices(const Bitmap& frame, const PixelArea& area, int y, unsigned char* indices) const
{
    const uint32_t* row = frame.Row(y);
    uint32_t last = 0;
    int index = -1;
    for (int x = area.left; x < area.right; ++x) {
        // Runs of one colour reuse the last index instead of searching the palette again.
        if (index < 0 || row[x] != last) {
            last = row[x];
            index = IndexOf(last);
        }
        *indices++ = static_cast<unsigned char>(index);
    }
}

PixelArea ChangedArea(const Bitmap& before, const Bitmap& after)
{
    // Starts inside out, so the first differing row sets every edge and no difference leaves it
    // empty. Differences at columns 4 to 6 of row 3 and 2 to 4 of row 5 give left 2, right 7, top
    // 3, bottom 6.
    PixelArea changed{after.width, after.height, 0, 0};
    for (int y = 0; y < after.height; ++y) {
        const uint32_t* a = before.Row(y);
        const uint32_t* b = after.Row(y);
        if (std::memcmp(a, b, sizeof(uint32_t) * after.width) == 0)
            continue;
        int left = 0, right = after.width;
        // memcmp found a difference in this row, so both scans stop before leaving it.
        while (a[left] == b[left])
            ++left;
        while (a[right - 1] == b[right - 1])
            --right;
        changed.left = std::min(changed.left, left);
        changed.right = std::max(changed.right, right);
        changed.top = std::min(changed.top, y);
        changed.bottom = y + 1;
    }
    if (changed.Empty())
        return PixelArea{0, 0, 1, 1};
    return changed;
}
