// A device context stays open while its bitmap changes under it: a window's
// backing store is replaced when the window is resized during a drag, or
// moved to a screen of another pixel ratio. Each figure drawn afterwards must
// land on the bitmap as it is now, and nowhere else.
#include "platform/graphics/device_context.h"
#include "platform/winservices.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

void PrintTo(const PixelArea& a, std::ostream* os)
{
    *os << "(" << a.left << "," << a.top << " to " << a.right << "," << a.bottom << ")";
}

namespace {

const uint32_t Grey = OpaquePixel(128, 128, 128);
const COLORREF Red = RGB(200, 0, 0);   // the pen
const COLORREF Blue = RGB(0, 0, 200);  // the brush
constexpr uint32_t Mark = 0xA5A5A5A5u;  // memory beyond the bitmap's pixels

uint32_t ToPixel(COLORREF c) { return OpaquePixel(GetRValue(c), GetGValue(c), GetBValue(c)); }

std::string Hex(uint32_t pixel)
{
    char text[16];
    std::snprintf(text, sizeof text, "#%06x", pixel & 0xFFFFFFu);
    return text;
}

// A bitmap whose rows are followed by marked pixels and whose last row by
// marked rows, so that a write past its width or height shows.
Bitmap Guarded(int width, int height, double ratio = 1.0)
{
    constexpr int MarginPixels = 32, MarginRows = 16;
    Bitmap bitmap;
    bitmap.width = width;
    bitmap.height = height;
    bitmap.stride = width + MarginPixels;
    bitmap.ratio = ratio;
    bitmap.pixels.assign(static_cast<size_t>(bitmap.stride) * static_cast<size_t>(height + MarginRows), Mark);
    for (int y = 0; y < height; ++y)
        std::fill_n(bitmap.Row(y), width, Grey);
    return bitmap;
}

// Every device pixel: where its logical pixel lies in `box`, the red outline
// or the blue inside of a figure drawn there; elsewhere grey; and every
// pixel of the margins still marked. The pixel ratio is 1 or 2.
::testing::AssertionResult FigureOn(const Bitmap& bitmap, const PixelArea& box)
{
    const int ratio = static_cast<int>(bitmap.ratio);
    for (int y = 0; y < static_cast<int>(bitmap.pixels.size() / bitmap.stride); ++y)
        for (int x = 0; x < bitmap.stride; ++x) {
            const int lx = x / ratio, ly = y / ratio;
            const bool outside = x >= bitmap.width || y >= bitmap.height;
            const bool inside = lx >= box.left && lx < box.right && ly >= box.top && ly < box.bottom;
            const bool edge = lx == box.left || lx == box.right - 1 || ly == box.top || ly == box.bottom - 1;
            const uint32_t want = outside ? Mark : !inside ? Grey : edge ? ToPixel(Red) : ToPixel(Blue);
            if (bitmap.At(x, y) != want)
                return ::testing::AssertionFailure() << "device pixel " << x << "," << y << " is "
                                                     << Hex(bitmap.At(x, y)) << ", not " << Hex(want);
        }
    return ::testing::AssertionSuccess();
}

std::vector<PixelArea> Touches(const PixelArea& area)
{
    return area.Empty() ? std::vector<PixelArea>{} : std::vector<PixelArea>{area};
}

}  // namespace

// One DC on `bitmap`, with a red one-pixel pen and a blue brush selected.
class OpenDC : public ::testing::Test {
protected:
    void SetUp() override
    {
        brush = CreateSolidBrush(Blue);
        pen = CreatePen(PS_SOLID, 1, Red);
    }

    void Open(Bitmap first)
    {
        bitmap = std::move(first);
        dc = CreateBitmapDC(&bitmap, [this](const PixelArea& r) { touched.push_back(r); });
        oldBrush = SelectObject(dc, brush);
        oldPen = SelectObject(dc, pen);
    }

    void TearDown() override
    {
        SelectObject(dc, oldBrush);
        SelectObject(dc, oldPen);
        DeleteBitmapDC(dc);
        EXPECT_EQ(DeleteObject(brush), TRUE);
        EXPECT_EQ(DeleteObject(pen), TRUE);
    }

    void Draw(const PixelArea& box) { ASSERT_EQ(Rectangle(dc, box.left, box.top, box.right, box.bottom), TRUE); }

    Bitmap bitmap;
    HDC dc = nullptr;
    std::vector<PixelArea> touched;
    HBRUSH brush = nullptr, oldBrush = nullptr;
    HPEN pen = nullptr, oldPen = nullptr;
};

// ---- The bitmap replaced by one of another size ----------------------------

struct ResizeCase {
    const char* name;
    int beforeWidth, beforeHeight, afterWidth, afterHeight;
    PixelArea figure;
    PixelArea touched;  // empty when the figure misses the new bitmap
};

void PrintTo(const ResizeCase& c, std::ostream* os) { *os << c.name; }

class BitmapReplacedUnderAnOpenDC : public OpenDC, public ::testing::WithParamInterface<ResizeCase> {};

// As the backing store is replaced when a window is resized: a new bitmap
// assigned into the same object, the old one's pixels freed.
TEST_P(BitmapReplacedUnderAnOpenDC, FigureLandsOnTheNewBitmapClippedToItAndReportsWhatItTouched)
{
    const ResizeCase& c = GetParam();
    Open(Bitmap::Filled(c.beforeWidth, c.beforeHeight, 1.0, Grey));
    const PixelArea& f = c.figure;
    Draw(PixelArea{0, 0, f.right - f.left, f.bottom - f.top});  // the same figure, whole on the old bitmap
    bitmap = Guarded(c.afterWidth, c.afterHeight);
    touched.clear();

    Draw(f);

    EXPECT_TRUE(FigureOn(bitmap, f));
    EXPECT_EQ(touched, Touches(c.touched));
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, BitmapReplacedUnderAnOpenDC,
    ::testing::Values(ResizeCase{"SameSize", 64, 48, 64, 48, {10, 8, 30, 28}, {10, 8, 30, 28}},
                      ResizeCase{"Shrunk", 64, 48, 30, 20, {20, 10, 40, 30}, {20, 10, 30, 20}},
                      ResizeCase{"ShrunkAwayFromTheFigure", 64, 48, 20, 16, {30, 20, 50, 40}, {}},
                      ResizeCase{"Grown", 32, 24, 80, 60, {50, 36, 70, 52}, {50, 36, 70, 52}},
                      ResizeCase{"NarrowerAndTaller", 64, 24, 24, 64, {10, 30, 40, 50}, {10, 30, 24, 50}},
                      ResizeCase{"ToNothing", 64, 48, 0, 0, {10, 8, 30, 28}, {}}),
    [](const ::testing::TestParamInfo<ResizeCase>& info) { return std::string(info.param.name); });

// ---- The pixel ratio changed in place --------------------------------------

struct RatioCase {
    const char* name;
    double before, after;  // of a 64 by 48 device pixel bitmap
    PixelArea figure;      // drawn at both ratios
    PixelArea touched;     // at the new ratio
};

void PrintTo(const RatioCase& c, std::ostream* os) { *os << c.name; }

class PixelRatioChangedUnderAnOpenDC : public OpenDC, public ::testing::WithParamInterface<RatioCase> {};

TEST_P(PixelRatioChangedUnderAnOpenDC, FiguresStayAtLogicalCoordinates)
{
    const RatioCase& c = GetParam();
    Open(Guarded(64, 48, c.before));
    Draw(c.figure);
    bitmap = Guarded(64, 48, c.after);
    touched.clear();

    Draw(c.figure);

    EXPECT_TRUE(FigureOn(bitmap, c.figure));
    EXPECT_EQ(touched, Touches(c.touched));
}

INSTANTIATE_TEST_SUITE_P(
    Ratios, PixelRatioChangedUnderAnOpenDC,
    ::testing::Values(RatioCase{"OneToTwo", 1.0, 2.0, {10, 6, 30, 20}, {10, 6, 30, 20}},
                      RatioCase{"OneToTwoCutByTheNewEdge", 1.0, 2.0, {20, 10, 40, 30}, {20, 10, 32, 24}},
                      RatioCase{"TwoToOne", 2.0, 1.0, {20, 10, 40, 30}, {20, 10, 40, 30}}),
    [](const ::testing::TestParamInfo<RatioCase>& info) { return std::string(info.param.name); });
