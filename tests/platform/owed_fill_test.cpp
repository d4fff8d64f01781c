// A paint DC's erase done as its figures go (OweFill): whatever is painted,
// the pixels come out as a fill first and the figures after would leave them.
#include "platform/graphics/device_context.h"
#include "platform/winservices.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

// Paints two equal bitmaps and compares them: one gets its erased area as a plain white Rectangle,
// the other through OweFill. PaintAtRandom then runs on both with the same seed, so both receive
// the same figures, focus outlines and pixel reads, and any difference comes from how the erase
// was done. The colours read on the way are compared as well as the final pixels, since a read in
// the middle must already see the fill. A last test replaces the bitmap by a smaller one while its
// fill is still owed.
const uint32_t Grey = OpaquePixel(128, 128, 128);
const uint32_t White = OpaquePixel(255, 255, 255);

struct OwedCase {
    const char* name;
    double ratio;
    PixelArea erased;  // logical, may reach past the image
    // Used for both bitmaps of a case, and different in each case so that the cases draw different
    // figures.
    unsigned seed;
};

void PrintTo(const OwedCase& c, std::ostream* os) { *os << c.name; }

// Figures of every kind over and around the erased area, in a random order,
// with a focus outline and a pixel read now and then.
void PaintAtRandom(HDC dc, unsigned seed, std::vector<COLORREF>* read)
{
    // The generator is local, so a second call with the same seed repeats the whole sequence.
    // Adding, removing or reordering a draw changes the figures of each case, but alike for both
    // bitmaps.
    std::mt19937 random(seed);
    auto any = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    for (int k = 0; k < 40; ++k) {
        const int left = any(-10, 90), top = any(-10, 70);
        // The right side may lie up to 5 left of the left one, and the bottom above the top, so
        // empty and reversed boxes occur. With left from -10 to 90 on an image 80 wide, some
        // figures are cut by an edge or miss the image.
        const int right = left + any(-5, 25), bottom = top + any(-5, 20);
        // Of the 20 values, 0 is a focus outline, 1 a pixel read, 2 to 9 rectangles and 10 to 19
        // round rectangles.
        const int kind = any(0, 19);
        if (kind == 0) {
            // The casts lose nothing: these coordinates lie between -15 and 115.
            const RECT box{static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(right),
                           static_cast<int16_t>(bottom)};
            DrawFocusRect(dc, &box);
            continue;
        }
        if (kind == 1) {
            // Kept within the 80 by 60 logical image, whatever the ratio.
            read->push_back(GetPixel(dc, any(0, 79), any(0, 59)));
            continue;
        }
        HBRUSH brush = CreateSolidBrush(RGB(any(0, 255), any(0, 255), any(0, 255)));
        HPEN pen = CreatePen(PS_SOLID, any(1, 3), RGB(any(0, 255), any(0, 255), any(0, 255)));
        HBRUSH oldBrush = SelectObject(dc, brush);
        HPEN oldPen = SelectObject(dc, pen);
        // An even kind gives a round rectangle a corner width of 0, 4, 8 or 12, an odd one -2, 2,
        // 6 or 10, so zero and negative corners are tried too.
        if (kind < 10)
            Rectangle(dc, left, top, right, bottom);
        else
            RoundRect(dc, left, top, right, bottom, any(0, 3) * 4 - (kind % 2) * 2, any(0, 3) * 4);
        // A pen or brush must be out of the DC before it is deleted.
        SelectObject(dc, oldPen);
        SelectObject(dc, oldBrush);
        DeleteObject(pen);
        DeleteObject(brush);
    }
}

class OwedFill : public ::testing::TestWithParam<OwedCase> {};

}  // namespace

TEST_P(OwedFill, LeavesThePixelsOfAFillFirstAndTheFiguresAfter)
{
    const OwedCase& c = GetParam();
    // At ratio 1.5 this is 120 by 90 device pixels; the products are whole for the ratios used, so
    // the casts cut nothing off.
    Bitmap eager = Bitmap::Filled(static_cast<int>(80 * c.ratio), static_cast<int>(60 * c.ratio), c.ratio, Grey);
    // Copied before anything is drawn, so both start from the same grey.
    Bitmap owed = eager;

    HDC first = CreateBitmapDC(&eager);
    // Pen and brush have the same colour, so the outline does not stand out and the Rectangle is a
    // plain fill.
    HPEN white = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    HBRUSH whiteBrush = CreateSolidBrush(RGB(255, 255, 255));
    HPEN oldPen = SelectObject(first, white);
    HBRUSH oldBrush = SelectObject(first, whiteBrush);
    Rectangle(first, c.erased.left, c.erased.top, c.erased.right, c.erased.bottom);
    SelectObject(first, oldPen);
    SelectObject(first, oldBrush);
    DeleteObject(white);
    DeleteObject(whiteBrush);
    std::vector<COLORREF> readEager, readOwed;
    PaintAtRandom(first, c.seed, &readEager);
    DeleteBitmapDC(first);

    HDC second = CreateBitmapDC(&owed);
    OweFill(second, c.erased, White);
    PaintAtRandom(second, c.seed, &readOwed);
    // The comparison comes after the DC is deleted, because part of the fill may be owed until
    // then.
    DeleteBitmapDC(second);

    EXPECT_EQ(readOwed, readEager);
    // Stops here on a difference in size, before the loop indexes both bitmaps by the measures of
    // one.
    ASSERT_EQ(owed.pixels.size(), eager.pixels.size());
    for (int y = 0; y < eager.height; ++y)
        for (int x = 0; x < eager.width; ++x)
            ASSERT_EQ(owed.At(x, y), eager.At(x, y)) << "pixel " << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OwedFill,
    ::testing::Values(OwedCase{"WholeImage", 1.0, PixelArea{0, 0, 80, 60}, 1},
                      OwedCase{"PartOfIt", 1.0, PixelArea{13, 7, 61, 44}, 2},
                      OwedCase{"PastItsEdges", 1.0, PixelArea{-8, 20, 120, 90}, 3},
                      OwedCase{"AtRatioTwo", 2.0, PixelArea{5, 5, 70, 50}, 4},
                      OwedCase{"AtAFractionalRatio", 1.5, PixelArea{0, 0, 80, 60}, 5},
                      OwedCase{"Nothing", 1.0, PixelArea{30, 30, 30, 50}, 6}),
    [](const ::testing::TestParamInfo<OwedCase>& info) { return std::string(info.param.name); });

// A fill still owed when the bitmap is made anew, smaller, stays inside it.
TEST(OwedFillOnANewBitmap, StaysInsideIt)
{
    Bitmap bitmap = Bitmap::Filled(80, 60, 1.0, Grey);
    HDC dc = CreateBitmapDC(&bitmap);
    OweFill(dc, PixelArea{0, 0, 80, 60}, White);
    // Nothing was drawn since OweFill, so the whole 80 by 60 area is still owed when the bitmap
    // shrinks to 20 by 10.
    bitmap = Bitmap::Filled(20, 10, 1.0, Grey);
    Rectangle(dc, 5, 5, 10, 8);
    DeleteBitmapDC(dc);
    // Both corners lie outside the rectangle from 5,5 to 10,8, so their white can only come from
    // the fill.
    EXPECT_EQ(bitmap.At(0, 0), White);
    EXPECT_EQ(bitmap.At(19, 9), White);
    EXPECT_EQ(bitmap.pixels.size(), 200u);
}
