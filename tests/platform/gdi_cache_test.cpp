// A device context stays open while its image changes under it: a window's
// backing image is replaced when the window is resized during a drag, shared
// when it is copied, moved to another pixel ratio, or painted by other code.
// Each figure drawn afterwards must land on the image as it is now, and
// nowhere else.
#include "platform/qt/gdi_surface.h"
#include "platform/winservices.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

void PrintTo(const QRect& r, std::ostream* os)
{
    *os << "(" << r.x() << "," << r.y() << " " << r.width() << "x" << r.height() << ")";
}

namespace {

constexpr QImage::Format Premultiplied = QImage::Format_ARGB32_Premultiplied;
const QRgb Grey = qRgb(128, 128, 128);
const COLORREF Red = RGB(200, 0, 0);   // the pen
const COLORREF Blue = RGB(0, 0, 200);  // the brush

QRgb ToRgb(COLORREF c) { return qRgb(GetRValue(c), GetGValue(c), GetBValue(c)); }

std::string Hex(QRgb rgb)
{
    char text[16];
    std::snprintf(text, sizeof text, "#%06x", rgb & 0xFFFFFFu);
    return text;
}

// A rectangle in logical pixels: columns left to right - 1, rows top to
// bottom - 1.
struct Box {
    int left, top, right, bottom;

    QRect Rect() const { return QRect(left, top, right - left, bottom - top); }
};

QImage Filled(QSize size, qreal ratio = 1.0, QImage::Format format = Premultiplied)
{
    QImage image(size, format);
    image.fill(Grey);
    image.setDevicePixelRatio(ratio);
    return image;
}

// Every device pixel of `image`: where its logical pixel lies in `box`, the
// red outline or the blue inside of a figure drawn there; elsewhere as in
// `under`. The pixel ratio is 1 or 2, so each device pixel has one logical one.
::testing::AssertionResult FigureOver(const QImage& image, const QImage& under, const Box& box)
{
    if (image.size() != under.size())
        return ::testing::AssertionFailure() << "the image is " << image.width() << " by " << image.height()
                                             << ", not " << under.width() << " by " << under.height();
    const int ratio = qRound(image.devicePixelRatio());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int lx = x / ratio, ly = y / ratio;
            const bool inside = lx >= box.left && lx < box.right && ly >= box.top && ly < box.bottom;
            const bool edge = lx == box.left || lx == box.right - 1 || ly == box.top || ly == box.bottom - 1;
            const QRgb want = !inside ? under.pixel(x, y) : edge ? ToRgb(Red) : ToRgb(Blue);
            if (image.pixel(x, y) != want)
                return ::testing::AssertionFailure() << "device pixel " << x << "," << y << " is "
                                                     << Hex(image.pixel(x, y)) << ", not " << Hex(want);
        }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult SamePixels(const QImage& image, const QImage& before)
{
    return FigureOver(image, before, Box{0, 0, 0, 0});
}

std::vector<QRect> Touches(const QRect& rect)
{
    return rect.isEmpty() ? std::vector<QRect>{} : std::vector<QRect>{rect};
}

}  // namespace

// One DC on `image`, with a red one-pixel pen and a blue brush selected.
class OpenDC : public ::testing::Test {
protected:
    void SetUp() override
    {
        brush = CreateSolidBrush(Blue);
        pen = CreatePen(PS_SOLID, 1, Red);
    }

    void Open(QImage first)
    {
        image = std::move(first);
        dc = CreateImageDC(&image, [this](const QRect& r) { touched.push_back(r); });
        oldBrush = SelectObject(dc, brush);
        oldPen = SelectObject(dc, pen);
    }

    void TearDown() override
    {
        SelectObject(dc, oldBrush);
        SelectObject(dc, oldPen);
        DeleteImageDC(dc);
        EXPECT_EQ(DeleteObject(brush), TRUE);
        EXPECT_EQ(DeleteObject(pen), TRUE);
    }

    void Draw(const Box& box) { ASSERT_EQ(Rectangle(dc, box.left, box.top, box.right, box.bottom), TRUE); }

    // An image over memory of the test's own, with marked bytes to the right
    // of every row and rows of them below the last, so that a write past the
    // image's width or height shows without a sanitizer.
    QImage GuardedImage(QSize size, QImage::Format format)
    {
        pixelBytes = qsizetype{size.width()} * QImage::toPixelFormat(format).bitsPerPixel() / 8;
        stride = (pixelBytes + 3) / 4 * 4 + MarginBytes;
        memory.assign(static_cast<size_t>(stride * (size.height() + MarginRows)), Mark);
        QImage guarded(memory.data(), size.width(), size.height(), stride, format);
        guarded.fill(Grey);
        return guarded;
    }

    ::testing::AssertionResult MarginIntact(int height) const
    {
        for (qsizetype i = 0; i < static_cast<qsizetype>(memory.size()); ++i) {
            const qsizetype row = i / stride, column = i % stride;
            if ((row >= height || column >= pixelBytes) && memory[static_cast<size_t>(i)] != Mark)
                return ::testing::AssertionFailure() << "written outside the image: row " << row << ", byte "
                                                     << column << " of " << pixelBytes;
        }
        return ::testing::AssertionSuccess();
    }

    static constexpr qsizetype MarginBytes = 128;
    static constexpr int MarginRows = 32;
    static constexpr uint8_t Mark = 0xA5;

    std::vector<uint8_t> memory;  // outlives `image`, which may lie over it
    qsizetype pixelBytes = 0, stride = 0;
    QImage image;
    HDC dc = nullptr;
    std::vector<QRect> touched;
    HBRUSH brush = nullptr, oldBrush = nullptr;
    HPEN pen = nullptr, oldPen = nullptr;
};

// ---- The image replaced by one of another size ------------------------------

struct ResizeCase {
    const char* name;
    QSize before, after;
    QImage::Format format;  // of the new image; the old one is premultiplied
    Box figure;
    QRect touched;  // empty when the figure misses the new image
};

void PrintTo(const ResizeCase& c, std::ostream* os) { *os << c.name; }

class ImageReplacedUnderAnOpenDC : public OpenDC, public ::testing::WithParamInterface<ResizeCase> {};

// As the backing image is replaced when a window is resized: a new image
// assigned into the same object, the old one's pixels freed.
TEST_P(ImageReplacedUnderAnOpenDC, FigureLandsOnTheNewImageClippedToItAndReportsWhatItTouched)
{
    const ResizeCase& c = GetParam();
    Open(Filled(c.before));
    const Box& f = c.figure;
    Draw(Box{0, 0, f.right - f.left, f.bottom - f.top});  // the same figure, whole on the old image
    image = GuardedImage(c.after, c.format);
    const QImage under = image.copy();
    touched.clear();

    Draw(f);

    EXPECT_TRUE(FigureOver(image, under, f));
    EXPECT_TRUE(MarginIntact(c.after.height()));
    EXPECT_EQ(touched, Touches(c.touched));
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, ImageReplacedUnderAnOpenDC,
    ::testing::Values(
        ResizeCase{"SameSize", {64, 48}, {64, 48}, Premultiplied, {10, 8, 30, 28}, {10, 8, 20, 20}},
        ResizeCase{"Shrunk", {64, 48}, {30, 20}, Premultiplied, {20, 10, 40, 30}, {20, 10, 10, 10}},
        ResizeCase{"ShrunkAwayFromTheFigure", {64, 48}, {20, 16}, QImage::Format_RGB32, {30, 20, 50, 40}, {}},
        ResizeCase{"Grown", {32, 24}, {80, 60}, QImage::Format_RGB32, {50, 36, 70, 52}, {50, 36, 20, 16}},
        ResizeCase{"NarrowerAndTaller", {64, 24}, {24, 64}, QImage::Format_RGB32, {10, 30, 40, 50}, {10, 30, 14, 20}},
        ResizeCase{"ByA24BitImage", {64, 48}, {40, 30}, QImage::Format_RGB888, {10, 8, 30, 28}, {10, 8, 20, 20}}),
    [](const ::testing::TestParamInfo<ResizeCase>& info) { return std::string(info.param.name); });

// ---- The image shared with a copy ------------------------------------------

struct CopyCase {
    const char* name;
    qreal ratio;
    Box first, second;  // drawn before and after the copy is taken
};

void PrintTo(const CopyCase& c, std::ostream* os) { *os << c.name; }

class ImageSharedWithACopy : public OpenDC, public ::testing::WithParamInterface<CopyCase> {};

TEST_P(ImageSharedWithACopy, LaterFiguresLeaveTheCopyAsItWasTaken)
{
    const CopyCase& c = GetParam();
    Open(Filled({64, 48}, c.ratio));
    Draw(c.first);
    const QImage copy = image;  // shares the pixels until one of them is written
    const QImage taken = image.copy();

    Draw(c.second);
    const QImage afterSecond = image.copy();
    Draw(Box{c.second.left + 3, c.second.top + 2, c.second.right + 3, c.second.bottom + 2});

    EXPECT_TRUE(SamePixels(copy, taken)) << "the copy kept the pixels it was taken with";
    EXPECT_TRUE(FigureOver(afterSecond, taken, c.second)) << "the DC painted its own image";
}

INSTANTIATE_TEST_SUITE_P(
    Figures, ImageSharedWithACopy,
    ::testing::Values(CopyCase{"SameFigureAgain", 1.0, {10, 8, 30, 28}, {10, 8, 30, 28}},
                      CopyCase{"AnotherFigure", 1.0, {10, 8, 30, 28}, {36, 4, 50, 30}},
                      CopyCase{"FigureCutByTheEdge", 1.0, {10, 8, 30, 28}, {50, 30, 80, 60}},
                      CopyCase{"AtPixelRatioTwo", 2.0, {2, 2, 12, 10}, {14, 6, 28, 20}}),
    [](const ::testing::TestParamInfo<CopyCase>& info) { return std::string(info.param.name); });

// ---- The pixel ratio changed in place --------------------------------------

struct RatioCase {
    const char* name;
    qreal before, after;  // of a 64 by 48 device pixel image
    Box figure;           // drawn at both ratios
    QRect touched;        // at the new ratio
};

void PrintTo(const RatioCase& c, std::ostream* os) { *os << c.name; }

class PixelRatioChangedUnderAnOpenDC : public OpenDC, public ::testing::WithParamInterface<RatioCase> {};

TEST_P(PixelRatioChangedUnderAnOpenDC, FiguresStayAtLogicalCoordinates)
{
    const RatioCase& c = GetParam();
    Open(Filled({64, 48}, c.before));
    Draw(c.figure);
    const QImage under = image.copy();
    image.setDevicePixelRatio(c.after);
    touched.clear();

    Draw(c.figure);

    EXPECT_TRUE(FigureOver(image, under, c.figure));
    EXPECT_EQ(touched, Touches(c.touched));
}

INSTANTIATE_TEST_SUITE_P(
    Ratios, PixelRatioChangedUnderAnOpenDC,
    ::testing::Values(RatioCase{"OneToTwo", 1.0, 2.0, {10, 6, 30, 20}, {10, 6, 20, 14}},
                      RatioCase{"OneToTwoCutByTheNewEdge", 1.0, 2.0, {20, 10, 40, 30}, {20, 10, 12, 14}},
                      RatioCase{"TwoToOne", 2.0, 1.0, {20, 10, 40, 30}, {20, 10, 20, 20}}),
    [](const ::testing::TestParamInfo<RatioCase>& info) { return std::string(info.param.name); });

// ---- The image painted by other means between two identical figures --------

struct RepaintCase {
    const char* name;
    void (*paint)(QImage&);
};

void PrintTo(const RepaintCase& c, std::ostream* os) { *os << c.name; }

class ImagePaintedBetweenIdenticalFigures : public OpenDC, public ::testing::WithParamInterface<RepaintCase> {};

// The first figure is whole on a 32-bit image at a pixel ratio of 1, so its
// rows are kept for the next one of its size and colours.
TEST_P(ImagePaintedBetweenIdenticalFigures, TheSecondStillPaintsEveryPixelOfIt)
{
    const Box figure{10, 8, 30, 28};
    Open(Filled({64, 48}));
    Draw(figure);
    GetParam().paint(image);
    const QImage under = image.copy();
    touched.clear();

    Draw(figure);

    EXPECT_TRUE(FigureOver(image, under, figure));
    EXPECT_EQ(touched, Touches(figure.Rect()));
}

INSTANTIATE_TEST_SUITE_P(
    OtherMeans, ImagePaintedBetweenIdenticalFigures,
    ::testing::Values(RepaintCase{"Filled", [](QImage& image) { image.fill(Qt::yellow); }},
                      RepaintCase{"PaintedOver",
                                  [](QImage& image) {
                                      QPainter painter(&image);
                                      painter.fillRect(QRect(5, 5, 30, 30), Qt::green);
                                  }},
                      RepaintCase{"PixelSetInside", [](QImage& image) { image.setPixel(15, 15, qRgb(1, 2, 3)); }},
                      RepaintCase{"FilledWhileACopyWasHeld",
                                  [](QImage& image) {
                                      const QImage held = image;
                                      image.fill(Qt::yellow);  // onto pixels of its own; the old ones go with `held`
                                  }},
                      RepaintCase{"ConvertedTo24Bit", [](QImage& image) { image.convertTo(QImage::Format_RGB888); }},
                      RepaintCase{"ReinterpretedAsRGBA",
                                  [](QImage& image) { image.reinterpretAsFormat(QImage::Format_RGBA8888); }}),
    [](const ::testing::TestParamInfo<RepaintCase>& info) { return std::string(info.param.name); });
