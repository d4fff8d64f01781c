// The focus rectangle: an outline by exclusive-or, gone when drawn again.
#include "platform/graphics/device_context.h"
#include "platform/winservices.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The two colours test the outline differently: inverting every bit turns white's 255 into 0, but
// the wall's 125 into 130, a change of only 5 that nobody would see.
const uint32_t White = OpaquePixel(255, 255, 255);
const uint32_t Wall = OpaquePixel(125, 130, 125);

// The largest difference of one primary between two pixels.
int Contrast(uint32_t a, uint32_t b)
{
    // The shifts cover the three low bytes; the top one, alpha, is not compared.
    int most = 0;
    for (int shift : {0, 8, 16}) {
        const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        most = std::max(most, d < 0 ? -d : d);
    }
    return most;
}

// The rectangle is in logical pixels, with `ratio` device pixels to each.
struct Case {
    double ratio;
    RECT rect;
};

class FocusRect : public ::testing::TestWithParam<Case> {};

}  // namespace

// A 40 by 40 picture: white, with a wall colour square at the bottom right.
TEST_P(FocusRect, OutlinesTheInsideOfItsRectangleAndDrawnTwiceLeavesEveryPixelAsItWas)
{
    const double ratio = GetParam().ratio;
    const int side = static_cast<int>(40 * ratio);
    Bitmap bitmap = Bitmap::Filled(side, side, ratio, White);
    for (int y = side / 2; y < side; ++y)
        for (int x = side / 2; x < side; ++x)
            bitmap.Row(y)[x] = Wall;
    // Drawing through the DC changes `bitmap` itself, so both checks below need this earlier copy.
    const Bitmap before = bitmap;
    HDC dc = CreateBitmapDC(&bitmap);
    const RECT rect = GetParam().rect;

    ASSERT_TRUE(DrawFocusRect(dc, &rect));
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            const bool inside = x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
            // Right and bottom are exclusive: for 1 to 19 the outline lies on 1 and 18.
            const bool edge = x == rect.left || x == rect.right - 1 || y == rect.top || y == rect.bottom - 1;
            const bool outline = inside && edge;
            // One device pixel stands for each logical one: at ratio 2, logical 21 is read at
            // device 42.
            const int dx = static_cast<int>(x * ratio), dy = static_cast<int>(y * ratio);
            if (outline)
                EXPECT_GE(Contrast(bitmap.At(dx, dy), before.At(dx, dy)), 100) << x << "," << y;
            else
                EXPECT_EQ(bitmap.At(dx, dy), before.At(dx, dy)) << x << "," << y;
        }
    }
    DrawFocusRect(dc, &rect);
    // Exclusive-or with the same mask twice restores the value, and here all device pixels are
    // compared, not just the sampled ones.
    EXPECT_TRUE(bitmap.pixels == before.pixels);
    DeleteBitmapDC(dc);
}

// In order: on white, on the wall colour, across both, one row running off the right side, one
// column, and ratio 2.
INSTANTIATE_TEST_SUITE_P(Rects, FocusRect,
                         ::testing::Values(Case{1.0, RECT{1, 1, 19, 19}}, Case{1.0, RECT{21, 21, 39, 39}},
                                           Case{1.0, RECT{10, 10, 30, 30}}, Case{1.0, RECT{35, 5, 60, 6}},
                                           Case{1.0, RECT{3, 3, 4, 30}}, Case{2.0, RECT{21, 1, 39, 39}}));
