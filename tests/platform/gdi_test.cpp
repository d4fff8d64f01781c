// Device contexts, brushes and pens, read back from the pixels they paint.
#include "platform/graphics/device_context.h"
#include "platform/graphics/testing.h"
#include "platform/winservices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Paints figures through device contexts opened on bitmaps and compares the resulting pixels with
// positions worked out by hand or by formula. The fixture fills its image with grey, a colour none
// of the pens and brushes here use, so a grey pixel means one left unpainted. It also collects the
// areas the context reports as painted, and counts live brushes and pens before and after each
// test. A fixture test therefore has to delete what it creates, and has to select something else,
// or free the context, before it can do so. Tests that need another size or pixel ratio reopen the
// image first.
typedef uint32_t Pixel;
const Pixel Grey = OpaquePixel(128, 128, 128);
const Pixel White = OpaquePixel(255, 255, 255);
const Pixel Black = OpaquePixel(0, 0, 0);
const COLORREF Red = RGB(200, 0, 0);
const COLORREF Blue = RGB(0, 0, 200);

// Goes channel by channel because a COLORREF and a Pixel need not hold their bytes in the same
// order.
Pixel ToRgb(COLORREF c) { return OpaquePixel(GetRValue(c), GetGValue(c), GetBValue(c)); }

}  // namespace

// GoogleTest calls this to show an area in a failure message, in place of its raw bytes.
void PrintTo(const PixelArea& a, std::ostream* os)
{
    *os << "(" << a.left << "," << a.top << " to " << a.right << "," << a.bottom << ")";
}

class Gdi : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The baseline for TearDown, taken as a difference because the counts are global and need
        // not start at zero. The context opened next does not disturb it, since its default brush
        // and pen are not counted.
        brushes = LiveBrushCount();
        pens = LivePenCount();
        Open(64, 48, 1.0);
    }

    void Open(int w, int h, double ratio)
    {
        // SetUp has already opened a context, so a test that calls Open again arrives here with a
        // live one. It is freed before the image it draws on is replaced.
        if (dc)
            DeleteBitmapDC(dc);
        image = Bitmap::Filled(w, h, ratio, Grey);
        touched.clear();
        // The context works on the member itself, not on a copy, so Device sees what was painted
        // without any step in between.
        dc = CreateBitmapDC(&image, [this](const PixelArea& r) { touched.push_back(r); });
    }

    void TearDown() override
    {
        // The context goes first, while its image still exists and so that it no longer holds a
        // brush or pen. The counts must then equal the baseline: a leaked object makes them too
        // high, one deleted twice too low.
        DeleteBitmapDC(dc);
        EXPECT_EQ(LiveBrushCount(), brushes);
        EXPECT_EQ(LivePenCount(), pens);
    }

    // Takes device pixels, whereas GetPixel takes logical ones. The two agree only at a pixel
    // ratio of 1.
    Pixel Device(int x, int y) const { return image.At(x, y); }

    Bitmap image;
    HDC dc = nullptr;
    // One entry for each report from the context, in logical pixels whatever the ratio.
    std::vector<PixelArea> touched;
    int brushes = 0, pens = 0;
};

TEST(NullDC, EveryCallDoesNothingAndReturnsZero)
{
    // Real handles, so that a null result below comes from the missing context and not from a bad
    // brush or pen.
    HBRUSH brush = CreateSolidBrush(Red);
    HPEN pen = CreatePen(PS_SOLID, 1, Red);
    EXPECT_EQ(SelectObject(nullptr, brush), nullptr);
    EXPECT_EQ(SelectObject(nullptr, pen), nullptr);
    EXPECT_EQ(GetBkColor(nullptr), 0u);
    EXPECT_EQ(Rectangle(nullptr, 0, 0, 10, 10), FALSE);
    EXPECT_EQ(RoundRect(nullptr, 0, 0, 10, 10, 2, 2), FALSE);
    EXPECT_EQ(GetPixel(nullptr, 0, 0), 0u);
    EXPECT_EQ(GetCurrentBrush(nullptr), nullptr);
    EXPECT_EQ(GetCurrentPen(nullptr), nullptr);
    EXPECT_EQ(DeleteMemoryDC(nullptr), FALSE);
    EXPECT_EQ(BitmapOfDC(nullptr), nullptr);
    EXPECT_EQ(CreateBitmapDC(nullptr), nullptr);
    DeleteBitmapDC(nullptr);
    EXPECT_EQ(DeleteObject(brush), TRUE) << "the null DC took nothing";
    EXPECT_EQ(DeleteObject(pen), TRUE);
}

TEST_F(Gdi, ANewDCPaintsWithABlackOnePixelPenAWhiteBrushOnAWhiteBackground)
{
    EXPECT_EQ(GetBkColor(dc), RGB(255, 255, 255));
    EXPECT_EQ(BitmapOfDC(dc), &image);
    // Covers columns and rows 10 to 19: 10 and 19 are outline, 11 to 18 are filled, and 20 is the
    // first pixel left alone.
    Rectangle(dc, 10, 10, 20, 20);
    EXPECT_EQ(Device(10, 15), Black);
    EXPECT_EQ(Device(11, 15), White);
    EXPECT_EQ(Device(18, 18), White);
    EXPECT_EQ(Device(19, 19), Black);
    EXPECT_EQ(Device(20, 15), Grey);
    EXPECT_EQ(LiveBrushCount(), brushes) << "the default brush and pen are not counted";
    EXPECT_EQ(LivePenCount(), pens);
}

struct FigureCase {
    const char* name;
    bool rounded;
    int left, top, right, bottom;
    int penWidth;
};

void PrintTo(const FigureCase& c, std::ostream* os) { *os << c.name; }

class Figures : public Gdi, public ::testing::WithParamInterface<FigureCase> {};

// Every pixel of the image: outside the figure untouched, then the outline
// in the pen's colour (a 2 by 2 corner leaves the corner pixel), the rest in
// the brush's colour.
TEST_P(Figures, CoverExactlyLeftToRightMinusOneAndTopToBottomMinusOne)
{
    const FigureCase& c = GetParam();
    HBRUSH brush = CreateSolidBrush(Blue);
    HPEN pen = CreatePen(PS_SOLID, c.penWidth, Red);
    HBRUSH oldBrush = SelectObject(dc, brush);
    HPEN oldPen = SelectObject(dc, pen);
    if (c.rounded)
        RoundRect(dc, c.left, c.top, c.right, c.bottom, 2, 2);
    else
        Rectangle(dc, c.left, c.top, c.right, c.bottom);
    // The old pen and brush go back first, because DeleteObject refuses one that is still selected
    // and the counts in TearDown would then be off.
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);

    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const bool inside = x >= c.left && x < c.right && y >= c.top && y < c.bottom;
            const bool corner = (x == c.left || x == c.right - 1) && (y == c.top || y == c.bottom - 1);
            // The outline is a band measured inwards from the figure's own edges. With a pen of 3
            // on columns 10 to 29 it takes 10 to 12 and 27 to 29. The edges are not clipped to the
            // image first, so a figure cut by the image border shows no outline along the cut.
            const bool outline = x < c.left + c.penWidth || x >= c.right - c.penWidth ||
                                 y < c.top + c.penWidth || y >= c.bottom - c.penWidth;
            Pixel want = Grey;
            if (inside && !(c.rounded && corner))
                want = outline ? ToRgb(Red) : ToRgb(Blue);
            // Stops at the first wrong pixel; a misplaced figure could otherwise report up to 3072
            // of them.
            ASSERT_EQ(Device(x, y), want) << "pixel " << x << "," << y;
        }
    // The reported area is the part on the image, not the whole figure: 55,40 to 70,60 becomes
    // 55,40 to 64,48 on the 64 by 48 image. It is the bounding box, so cut corners do not shrink
    // it.
    const PixelArea figure = PixelArea{c.left, c.top, c.right, c.bottom}.Intersected(image.LogicalBounds());
    ASSERT_EQ(touched.size(), 1u);
    EXPECT_EQ(touched[0], figure);
}

// The smallest figures have no inside: with two columns or fewer, each pixel belongs to the
// outline and the brush must not show.
INSTANTIATE_TEST_SUITE_P(
    Shapes, Figures,
    ::testing::Values(FigureCase{"Block", false, 40, 20, 60, 40, 1}, FigureCase{"RoundBlock", true, 40, 20, 60, 40, 1},
                      FigureCase{"OnePixel", false, 5, 5, 6, 6, 1}, FigureCase{"TwoByThree", false, 5, 5, 7, 8, 1},
                      FigureCase{"RoundFourPixels", true, 2, 2, 6, 6, 1},
                      FigureCase{"WidePen", false, 10, 10, 30, 25, 3},
                      FigureCase{"CutAtTopLeft", false, -5, -5, 10, 10, 1},
                      FigureCase{"RoundCutAtBottomRight", true, 55, 40, 70, 60, 1}),
    [](const ::testing::TestParamInfo<FigureCase>& info) { return std::string(info.param.name); });

TEST_F(Gdi, NeighbouringBlocksTouchAndNeverOverlap)
{
    HPEN red = CreatePen(PS_SOLID, 1, Red);
    HPEN blue = CreatePen(PS_SOLID, 1, Blue);
    HPEN old = SelectObject(dc, red);
    RoundRect(dc, 0, 0, 20, 20, 2, 2);
    SelectObject(dc, blue);
    // Drawn after the red block, so an overlap of even one pixel would turn part of the red edge
    // blue.
    RoundRect(dc, 20, 0, 40, 20, 2, 2);
    RoundRect(dc, 0, 20, 20, 40, 2, 2);
    SelectObject(dc, old);
    DeleteObject(red);
    DeleteObject(blue);

    // Starts at 1 and ends at 18 because the rounded corners at 0 and 19 are left unpainted.
    for (int k = 1; k < 19; ++k) {
        EXPECT_EQ(Device(19, k), ToRgb(Red)) << k;   // right edge of the first
        EXPECT_EQ(Device(20, k), ToRgb(Blue)) << k;  // left edge of its right neighbour
        EXPECT_EQ(Device(k, 19), ToRgb(Red)) << k;   // bottom edge of the first
        EXPECT_EQ(Device(k, 20), ToRgb(Blue)) << k;  // top edge of the one below
    }
}

TEST_F(Gdi, AtAFractionalPixelRatioNeighboursStillTouchWithoutOverlap)
{
    Open(96, 48, 1.5);  // 64 by 32 logical pixels
    HPEN red = CreatePen(PS_SOLID, 1, Red);
    HPEN blue = CreatePen(PS_SOLID, 1, Blue);
    HPEN old = SelectObject(dc, red);
    // Its last logical column, 20, starts at device column 30 and fills 30 and 31, right up to the
    // neighbour's first.
    Rectangle(dc, 0, 0, 21, 20);
    SelectObject(dc, blue);
    Rectangle(dc, 21, 0, 41, 20);
    SelectObject(dc, old);
    DeleteObject(red);
    DeleteObject(blue);

    // Logical column 21 starts at device column round(31.5) = 32.
    for (int y = 3; y < 27; ++y) {
        EXPECT_EQ(Device(31, y), ToRgb(Red)) << y;
        EXPECT_EQ(Device(32, y), ToRgb(Blue)) << y;
        EXPECT_EQ(Device(60, y), ToRgb(Blue)) << y;
        EXPECT_EQ(Device(62, y), Grey) << y;
    }
}

TEST_F(Gdi, LargerCornersStayInsideTheFigureAndAreSymmetric)
{
    Open(40, 40, 1.0);
    RoundRect(dc, 5, 5, 35, 30, 12, 9);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            const Pixel here = Device(x, y);
            if (x < 5 || x >= 35 || y < 5 || y >= 30) {
                ASSERT_EQ(here, Grey) << x << "," << y;
            } else {
                // The figure covers columns 5 to 34 and rows 5 to 29, so mirrored positions add up
                // to 39 across and 34 down.
                ASSERT_EQ(here, Device(39 - x, y)) << "mirrored left to right at " << x << "," << y;
                ASSERT_EQ(here, Device(x, 34 - y)) << "mirrored top to bottom at " << x << "," << y;
            }
        }
    // Symmetry alone would also hold for a plain rectangle or an empty image, so single points
    // settle that the corners are cut and the rest is painted.
    EXPECT_EQ(Device(5, 5), Grey) << "the corner is cut";
    EXPECT_EQ(Device(6, 6), Grey);
    EXPECT_EQ(Device(5, 17), Black) << "the side is straight between the corners";
    EXPECT_EQ(Device(20, 5), Black);
    EXPECT_EQ(Device(20, 17), White);
}

// A maze block's figure (a one-pixel red outline, corners rounded by a 2 by 2
// ellipse) on an image of 8 by 6 logical pixels, drawn device pixel by device
// pixel: '.' untouched, 'R' the pen, 'w' the brush. Coordinates stay logical,
// the figure is laid out in device pixels: at 2 the corner is a step of two
// device pixels and one, not a doubled logical pixel.
struct RatioPicture {
    const char* name;
    double ratio;
    // One string for each device row, from the top; their number must equal the image height.
    std::vector<const char*> rows;
};

void PrintTo(const RatioPicture& c, std::ostream* os) { *os << c.name; }

class RoundBlock : public Gdi, public ::testing::WithParamInterface<RatioPicture> {};

TEST_P(RoundBlock, IsLaidOutInDevicePixels)
{
    const RatioPicture& c = GetParam();
    // Gives 8 by 6, 12 by 9 or 16 by 12 device pixels for the ratios 1, 1.5 and 2.
    Open(static_cast<int>(8 * c.ratio), static_cast<int>(6 * c.ratio), c.ratio);
    HPEN red = CreatePen(PS_SOLID, 1, Red);
    HPEN old = SelectObject(dc, red);
    RoundRect(dc, 1, 1, 7, 5, 2, 2);
    SelectObject(dc, old);
    DeleteObject(red);

    ASSERT_EQ(touched.size(), 1u);
    EXPECT_EQ(touched[0], (PixelArea{1, 1, 7, 5}));
    // Has to hold before the loop, which uses the device row as an index into the picture.
    ASSERT_EQ(static_cast<size_t>(image.height), c.rows.size());
    for (int y = 0; y < image.height; ++y) {
        std::string row;
        for (int x = 0; x < image.width; ++x) {
            const Pixel here = Device(x, y);
            // A colour that is none of the three, such as a blend at a smoothed edge, becomes '?'
            // and fails the comparison.
            row += here == Grey ? '.' : here == ToRgb(Red) ? 'R' : here == White ? 'w' : '?';
        }
        EXPECT_EQ(row, c.rows[static_cast<size_t>(y)]) << "device row " << y;
    }
    // At ratio 2 this reads device pixel 12,4, inside the right outline. Logical column 8 is past
    // the end at each ratio, although device column 8 exists at 1.5 and 2.
    EXPECT_EQ(GetPixel(dc, 6, 2), Red) << "GetPixel takes logical coordinates";
    EXPECT_EQ(GetPixel(dc, 7, 5), RGB(128, 128, 128));
    EXPECT_EQ(GetPixel(dc, 8, 0), CLR_INVALID);
}

INSTANTIATE_TEST_SUITE_P(
    Ratios, RoundBlock,
    ::testing::Values(RatioPicture{"One", 1.0,
                                   {"........",
                                    "..RRRR..",
                                    ".RwwwwR.",
                                    ".RwwwwR.",
                                    "..RRRR..",
                                    "........"}},
                      // Logical 1 to 7 is device 2 to 11 (10.5 rounded), and
                      // the pen covers the device pixels of its logical ones:
                      // 2 on the left, 9 and 10 on the right.
                      RatioPicture{"OneAndAHalf", 1.5,
                                   {"............",
                                    "............",
                                    "...RRRRRRR..",
                                    "..RwwwwwwRR.",
                                    "..RwwwwwwRR.",
                                    "..RwwwwwwRR.",
                                    "..RRRRRRRRR.",
                                    "...RRRRRRR..",
                                    "............"}},
                      RatioPicture{"Two", 2.0,
                                   {"................",
                                    "................",
                                    "....RRRRRRRR....",
                                    "...RRRRRRRRRR...",
                                    "..RRwwwwwwwwRR..",
                                    "..RRwwwwwwwwRR..",
                                    "..RRwwwwwwwwRR..",
                                    "..RRwwwwwwwwRR..",
                                    "...RRRRRRRRRR...",
                                    "....RRRRRRRR....",
                                    "................",
                                    "................"}}),
    [](const ::testing::TestParamInfo<RatioPicture>& info) { return std::string(info.param.name); });

// A larger corner at a pixel ratio above 1: each row is one run centred in
// the figure, the bottom mirrors the top, the corner narrows row by row
// going inwards, and at 2 it does so
// in single device rows rather than in pairs of them.
class LargeCorners : public Gdi, public ::testing::WithParamInterface<double> {};

TEST_P(LargeCorners, AreSmoothStepsOfDevicePixels)
{
    const double ratio = GetParam();
    Open(static_cast<int>(40 * ratio), static_cast<int>(40 * ratio), ratio);
    RoundRect(dc, 5, 5, 35, 30, 12, 9);
    // Edges round to the nearest device pixel, halves upwards: at 1.5 the columns run from 8 to
    // 52, since 7.5 gives 8 and 52.5 gives an end of 53.
    const int left = static_cast<int>(std::lround(5 * ratio)), right = static_cast<int>(std::lround(35 * ratio));
    const int top = static_cast<int>(std::lround(5 * ratio)), bottom = static_cast<int>(std::lround(30 * ratio));
    // How many device pixels of row y the corner cuts off on the left.
    auto cut = [&](int y) {
        int x = left;
        // The bound on x keeps an entirely unpainted row from running off the image; such a row
        // counts as cut over its full width.
        while (x < right && Device(x, y) == Grey)
            ++x;
        return x - left;
    };
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const bool painted = Device(x, y) != Grey;
            if (x < left || x >= right || y < top || y >= bottom) {
                ASSERT_FALSE(painted) << "outside the figure at " << x << "," << y;
                continue;
            }
            // The right side is held to the cut measured on the left, so this proves at once that
            // the row has no gaps and that it is centred.
            ASSERT_EQ(painted, x >= left + cut(y) && x < right - cut(y)) << "a row is one run at " << x << "," << y;
            ASSERT_EQ(painted, Device(x, top + bottom - 1 - y) != Grey) << "mirrored top to bottom at " << x << "," << y;
        }
    // The 9 is the height of the whole corner ellipse, and one corner uses half of it: 7 device
    // rows at 1.5 and 9 at 2.
    const int cornerRows = static_cast<int>(std::lround(9 * ratio)) / 2;
    bool singleSteps = false;
    for (int y = top + 1; y < top + cornerRows; ++y) {
        ASSERT_LE(cut(y), cut(y - 1)) << "device row " << y;
        // A doubled logical corner would change only at even distances from the top, as rows 0 and
        // 1 would be alike, then 2 and 3. A change at an odd distance shows a step of a single
        // device row. This is required only at ratio 2, where logical rows are exactly two device
        // rows high.
        singleSteps = singleSteps || ((y - top) % 2 == 1 && cut(y) != cut(y - 1));
    }
    EXPECT_GT(cut(top), 0) << "the corner is cut";
    EXPECT_EQ(cut(top + cornerRows + 1), 0) << "the side is straight below the corner";
    if (ratio == 2.0) {
        EXPECT_TRUE(singleSteps) << "the corner steps in pairs of device rows, as a doubled logical corner would";
    }
}

INSTANTIATE_TEST_SUITE_P(Ratios, LargeCorners, ::testing::Values(1.5, 2.0));

TEST_F(Gdi, AFigureWhollyOutsideTheImageTouchesNothing)
{
    EXPECT_EQ(Rectangle(dc, 100, 0, 200, 10), TRUE);
    // Lies within the image's columns but wholly above its first row, so clipping has to work in
    // each direction by itself.
    EXPECT_EQ(RoundRect(dc, 0, -999, 999, -1, 2, 2), TRUE);
    EXPECT_EQ(RoundRect(dc, 28971, 28971, 29970, 29970, 2, 2), TRUE);
    // Missing the image still counts as success, but no report is made, not even one with an empty
    // area.
    EXPECT_TRUE(touched.empty());
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            ASSERT_EQ(Device(x, y), Grey);
}

TEST_F(Gdi, SelectingGivesBackWhatWasSelectedBefore)
{
    HBRUSH stockBrush = GetCurrentBrush(dc);
    HPEN stockPen = GetCurrentPen(dc);
    HBRUSH a = CreateSolidBrush(Red), b = CreateSolidBrush(Blue);
    HPEN p = CreatePen(PS_SOLID, 1, Red);
    EXPECT_EQ(LiveBrushCount(), brushes + 2);
    EXPECT_EQ(LivePenCount(), pens + 1);

    EXPECT_EQ(SelectObject(dc, a), stockBrush);
    EXPECT_EQ(SelectObject(dc, b), a);
    // Brush and pen are held separately: after two brush selections the pen handed back is still
    // the default one.
    EXPECT_EQ(SelectObject(dc, p), stockPen);
    EXPECT_EQ(GetCurrentBrush(dc), b);
    EXPECT_EQ(GetCurrentPen(dc), p);
    // The cast chooses the brush overload, as a bare nullptr would fit the pen one equally well.
    EXPECT_EQ(SelectObject(dc, static_cast<HBRUSH>(nullptr)), nullptr);
    EXPECT_EQ(GetCurrentBrush(dc), b) << "selecting nothing changes nothing";

    // Puts the defaults back so that the three objects are free to be deleted.
    EXPECT_EQ(SelectObject(dc, stockBrush), b);
    EXPECT_EQ(SelectObject(dc, stockPen), p);
    EXPECT_EQ(DeleteObject(a), TRUE);
    EXPECT_EQ(DeleteObject(b), TRUE);
    EXPECT_EQ(DeleteObject(p), TRUE);
}

TEST_F(Gdi, AnObjectStillSelectedCannotBeDeleted)
{
    HBRUSH brush = CreateSolidBrush(Red);
    HBRUSH old = SelectObject(dc, brush);
    EXPECT_EQ(DeleteObject(brush), FALSE);
    // On a 4 by 4 figure the pen takes the outer ring, so pixel 1,1 shows the brush. The refused
    // deletion must have left it whole and selected.
    Rectangle(dc, 0, 0, 4, 4);
    EXPECT_EQ(Device(1, 1), ToRgb(Red)) << "the brush still works";
    SelectObject(dc, old);
    EXPECT_EQ(DeleteObject(brush), TRUE);
}

TEST_F(Gdi, AFreedHandleIsRefusedRatherThanFollowed)
{
    HBRUSH brush = CreateSolidBrush(Red);
    HPEN pen = CreatePen(PS_SOLID, 1, Red);
    ASSERT_EQ(DeleteObject(brush), TRUE);
    ASSERT_EQ(DeleteObject(pen), TRUE);
    // The variables still hold the old handle values. A second deletion must fail and leave the
    // live count alone, or the check in TearDown would find it too low.
    EXPECT_EQ(DeleteObject(brush), FALSE);
    EXPECT_EQ(DeleteObject(pen), FALSE);
    EXPECT_EQ(SelectObject(dc, brush), nullptr);
    EXPECT_EQ(SelectObject(dc, pen), nullptr);
    EXPECT_NE(GetCurrentBrush(dc), brush);
}

TEST_F(Gdi, FreeingADCLetsItsOwnersDeleteWhatWasSelected)
{
    // A second context on the same image, opened without a callback, which is optional. It is
    // freed with the brush still selected, and that alone must release the brush.
    HDC other = CreateBitmapDC(&image);
    HBRUSH brush = CreateSolidBrush(Red);
    SelectObject(other, brush);
    DeleteBitmapDC(other);
    EXPECT_EQ(DeleteObject(brush), TRUE);
}

// Small pictures, and large ones whose pixels come in huge pages: a page
// and a half (the rest of the last page unused), and several pages.
class MemoryDC : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(MemoryDC, IsAWhiteImageOfTheGivenSize)
{
    const auto [width, height] = GetParam();
    HDC dc = CreateMemoryDC(width, height);
    ASSERT_NE(dc, nullptr);
    const Bitmap* bitmap = BitmapOfDC(dc);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->width, width);
    EXPECT_EQ(bitmap->height, height);
    EXPECT_EQ(std::count(bitmap->pixels.begin(), bitmap->pixels.end(), OpaquePixel(255, 255, 255)),
              static_cast<long>(width) * height);
    EXPECT_EQ(GetPixel(dc, width - 1, height - 1), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dc, width, 0), CLR_INVALID);
    EXPECT_EQ(GetPixel(dc, -1, 0), CLR_INVALID);
    // A copy of the picture has what was painted, and outlives the DC.
    Rectangle(dc, width - 3, height - 3, width, height);
    const Bitmap copy = *BitmapOfDC(dc);
    EXPECT_EQ(DeleteMemoryDC(dc), TRUE);
    EXPECT_EQ(DeleteMemoryDC(dc), FALSE) << "a freed DC is not freed twice";
    EXPECT_EQ(copy.At(width - 1, height - 1), OpaquePixel(0, 0, 0)) << "the figure's outline";
    EXPECT_EQ(copy.At(0, 0), OpaquePixel(255, 255, 255));
}

INSTANTIATE_TEST_SUITE_P(Sizes, MemoryDC,
                         ::testing::Values(std::pair{30, 20}, std::pair{600, 600}, std::pair{1500, 1200}));

// A DC that batches its figures (BeginPaint's, a memory DC) leaves the rows
// of side-by-side figures to be copied later: once settled, every pixel is
// what painting each figure at once gives, whatever comes after it on the
// same rows (an overlap, a figure on the row copied from, another DC, a
// fill owed before).
struct BatchCase {
    const char* name;
    double ratio;
    bool owesFill;
};

class BatchedFigures : public ::testing::TestWithParam<BatchCase> {
protected:
    // A row of blocks side by side, with a gap, leaves rows 22 to 28 of
    // columns 40 to 59 to copy from row 21; after each such row, a figure
    // that meets them: inside them, on the row they copy, on them and
    // below, and one through a second DC on the same bitmap.
    static Bitmap Paint(bool batched, const BatchCase& c)
    {
        Bitmap image = Bitmap::Filled(160, 120, c.ratio, Grey);
        HDC dc = CreateBitmapDC(&image);
        if (batched)
            BatchFigures(dc);
        if (c.owesFill)
            OweFill(dc, PixelArea{0, 0, 70, 60}, White);
        HBRUSH red = CreateSolidBrush(Red);
        auto blocks = [&](int top) {
            HBRUSH old = SelectObject(dc, red);
            for (int column = 0; column < 6; ++column)
                if (column != 3)
                    RoundRect(dc, column * 10, top, column * 10 + 10, top + 10, 2, 2);
            SelectObject(dc, old);
        };
        blocks(0);
        blocks(20);
        RoundRect(dc, 52, 23, 57, 28, 2, 2);
        blocks(20);
        Rectangle(dc, 42, 21, 58, 22);
        blocks(20);
        Rectangle(dc, 45, 25, 55, 40);
        blocks(20);
        HDC other = CreateBitmapDC(&image);
        Rectangle(other, 44, 22, 52, 28);
        DeleteBitmapDC(other);
        SettleOwedFill(dc);
        RoundRect(dc, 70, 50, 100, 80, 2, 2);
        DeleteBitmapDC(dc);
        DeleteObject(red);
        return image;
    }
};

TEST_P(BatchedFigures, ArePaintedAsEachFigureAtOnce)
{
    const Bitmap batched = Paint(true, GetParam()), immediate = Paint(false, GetParam());
    int differing = 0;
    for (int y = 0; y < immediate.height; ++y)
        for (int x = 0; x < immediate.width; ++x)
            differing += batched.At(x, y) != immediate.At(x, y);
    EXPECT_EQ(differing, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, BatchedFigures,
                         ::testing::Values(BatchCase{"OnePixelEach", 1.0, false}, BatchCase{"AfterAnOwedFill", 1.0, true},
                                           BatchCase{"AtOneAndAHalf", 1.5, true}, BatchCase{"AtTwice", 2.0, false}),
                         [](const auto& info) { return std::string(info.param.name); });
