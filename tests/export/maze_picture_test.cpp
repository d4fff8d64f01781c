// A maze leaves as a picture with the pixels its window paints: the PNG read
// back equals a memory DC painted by the window's own drawing, and the SVG is
// well-formed XML that, rendered by another program, gives the same picture.
#include "maze/maze_perfect.h"
#include "maze/maze_rules.h"
#include "maze/maze_export.h"
#include "maze/maze_way_paint.h"
#include "platform/graphics/apng_encoder.h"
#include "platform/graphics/gif_encoder.h"
#include "platform/graphics/memory_dc.h"
#include "platform/graphics/png_encoder.h"
#include "tests/support/test_files.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A picture as libpng unpacks it: three bytes a pixel, row after row from the top, with no padding
// between rows.
struct Decoded {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    // Gives the pixel as 0xFFRRGGBB, so that it compares directly with an opaque bitmap pixel. The
    // coordinates are not checked, so callers compare sizes first. In a picture 200 wide, pixel
    // (3, 2) starts at byte (2 * 200 + 3) * 3 = 1209.
    uint32_t At(int x, int y) const
    {
        const uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
        return 0xFF000000u | (p[0] << 16) | (p[1] << 8) | p[2];
    }
};

// Reads the header, asks for plain RGB, then unpacks. False when libpng refuses either step; after
// a failure in the second, `out` already has its size.
bool DecodePng(const std::string& png, Decoded* out)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size()))
        return false;
    // Set between the two reads: libpng then converts a palette picture to RGB too, and
    // PNG_IMAGE_SIZE below counts three bytes a pixel from it.
    image.format = PNG_FORMAT_RGB;
    out->width = static_cast<int>(image.width);
    out->height = static_cast<int>(image.height);
    out->rgb.resize(PNG_IMAGE_SIZE(image));
    return png_image_finish_read(&image, nullptr, out->rgb.data(), 0, nullptr) != 0;
}

// The same seed gives the same maze on one C library, so a failure can be repeated. The seed is
// global state of the process and must be set before RandomizeCells draws from std::rand.
MazeCells RandomCells(int16_t blocks, unsigned seed)
{
    std::srand(seed);
    MazeCells cells = BlankCells(blocks);
    RandomizeCells(cells, std::rand);
    Grow(cells, 3);
    return cells;
}

struct PictureCase {
    const char* name;
    int16_t blocks;
    int16_t blockSize;
    double scale;
    bool solved = false;  // a perfect maze with its way drawn
};

const PictureCase Pictures[] = {
    {"TenBlocksOfTwenty", 10, 20, 1.0},
    {"ThirtyBlocksOfFour", 30, 4, 1.0},
    {"ThirteenOfSevenAtTwice", 13, 7, 2.0},
    {"TwentyOfFiveAtOneAndAHalf", 20, 5, 1.5},
    {"SolvedElevenOfTwenty", 11, 20, 1.0, true},
    {"SolvedTwentyOfSevenAtOneAndAHalf", 20, 7, 1.5, true},
    {"SolvedThirtyOfFiveAtTwice", 30, 5, 2.0, true},
};

MazeCells CellsOf(const PictureCase& c, unsigned seed)
{
    if (!c.solved)
        return RandomCells(c.blocks, seed);
    std::srand(seed);
    MazeCells cells = BlankCells(c.blocks);
    PerfectCells(cells, std::rand);
    return cells;
}

class MazePicture : public ::testing::TestWithParam<PictureCase> {
protected:
    // The window's drawing of the maze into a memory DC of the picture's
    // size, with the way over it as the window shows it.
    static HDC WindowPainting(const MazeCells& cells, int16_t size, double scale, const MazeWay* way)
    {
        Maze maze;
        maze.SetCells(cells);
        maze.SetSize(size);
        HDC dc = CreateMemoryDC(cells.blocks * size, cells.blocks * size, scale);
        maze.DrawMaze(dc);
        if (way != nullptr)
            PaintWay(dc, WayMarks(*way, cells.blocks), cells.blocks, size);
        return dc;
    }

    static const MazeWay* WayIfSolved(const PictureCase& c, const MazeWay& way) { return c.solved ? &way : nullptr; }

    // The process id keeps test programs that run side by side from writing over each other's
    // files.
    std::string Scratch(const char* leaf) const
    {
        const char* tmp = std::getenv("TMPDIR");
        return std::string(tmp != nullptr ? tmp : "/tmp") + "/vexo-picture-" + std::to_string(getpid()) + "-" + leaf;
    }
};

TEST_P(MazePicture, PngReadBackIsThePixelsTheWindowPaints)
{
    const PictureCase& c = GetParam();
    const MazeCells cells = CellsOf(c, 11);
    const MazeWay way = FindWay(cells);
    std::string png, reason;
    ASSERT_TRUE(MazePictureBytes(cells, c.blockSize, c.scale, PictureFormat::Png, &png, &reason,
                                 WayIfSolved(c, way)))
        << reason;
    Decoded decoded;
    ASSERT_TRUE(DecodePng(png, &decoded));

    HDC dc = WindowPainting(cells, c.blockSize, c.scale, WayIfSolved(c, way));
    const Bitmap& window = *MemoryDCBitmap(dc);
    ASSERT_EQ(decoded.width, window.width);
    ASSERT_EQ(decoded.height, window.height);
    EXPECT_EQ(decoded.width, PictureSide(cells, c.blockSize, c.scale));
    int differing = 0, onWay = 0;
    const uint32_t wayPixel = 0xFF000000u | (GetRValue(WayColor) << 16) | (GetGValue(WayColor) << 8) | GetBValue(WayColor);
    for (int y = 0; y < window.height; ++y)
        for (int x = 0; x < window.width; ++x) {
            differing += decoded.At(x, y) != (window.At(x, y) | 0xFF000000u);
            onWay += decoded.At(x, y) == wayPixel;
        }
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(onWay > 0, c.solved) << "the way is drawn only when asked for";
    DeleteMemoryDC(dc);
}

// The encoder's bytes are those of its earlier, slower self on the same
// settings: the files in golden/ were written by it.
TEST_P(MazePicture, PngIsByteForByteWhatTheEncoderAlwaysWrote)
{
    const PictureCase& c = GetParam();
    std::string png, reason;
    ASSERT_TRUE(MazePictureBytes(RandomCells(c.blocks, 11), c.blockSize, c.scale, PictureFormat::Png, &png, &reason))
        << reason;
    const std::string golden = std::string(VEXO_GOLDEN_DIR "/") + c.name + ".png";
    EXPECT_TRUE(png == testsupport::ReadFile(golden)) << golden;
}

// rsvg-convert (librsvg) draws the SVG. Its edges lie on whole pixels, so it
// should give the PNG exactly; a renderer that smooths edges may change a
// pixel in a thousand.
TEST_P(MazePicture, SvgIsWellFormedAndRendersAsThePng)
{
    const PictureCase& c = GetParam();
    const MazeCells cells = CellsOf(c, 12);
    const MazeWay way = FindWay(cells);
    std::string svg, png, reason;
    ASSERT_TRUE(MazePictureBytes(cells, c.blockSize, c.scale, PictureFormat::Svg, &svg, &reason, WayIfSolved(c, way)));
    ASSERT_TRUE(MazePictureBytes(cells, c.blockSize, c.scale, PictureFormat::Png, &png, &reason, WayIfSolved(c, way)))
        << reason;
    const std::string svgPath = Scratch("a.svg"), rendered = Scratch("a.png");
    ASSERT_TRUE(testsupport::WriteFile(svgPath, svg));
    EXPECT_EQ(std::system(("xmllint --noout " + svgPath).c_str()), 0) << "not well-formed XML";
    ASSERT_EQ(std::system(("rsvg-convert -o " + rendered + " " + svgPath).c_str()), 0) << "rsvg-convert failed";

    Decoded want, got;
    ASSERT_TRUE(DecodePng(png, &want));
    ASSERT_TRUE(DecodePng(testsupport::ReadFile(rendered), &got));
    std::remove(svgPath.c_str());
    std::remove(rendered.c_str());
    ASSERT_EQ(got.width, want.width);
    ASSERT_EQ(got.height, want.height);
    long off = 0;
    int worst = 0;
    for (int y = 0; y < want.height; ++y)
        for (int x = 0; x < want.width; ++x) {
            const uint32_t a = want.At(x, y), b = got.At(x, y);
            int d = 0;
            for (int shift : {0, 8, 16})
                d = std::max(d, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
            off += d > 8;
            worst = std::max(worst, d);
        }
    const long pixels = static_cast<long>(want.width) * want.height;
    EXPECT_LE(off * 1000, pixels) << off << " of " << pixels << " pixels differ, the worst by " << worst;
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Sizes, MazePicture, ::testing::ValuesIn(Pictures),
                         [](const auto& info) { return std::string(info.param.name); });

// A picture of more colours than a palette holds goes as RGB, pixel for
// pixel; either way, the bytes the encoder always wrote (golden/).
TEST(PngEncoder, KeepsEveryPixelOfAPictureOfManyColoursAndOfAFew)
{
    for (const int colours : {2, 3, 255, 256, 257, 4096}) {
        Bitmap bitmap = Bitmap::Filled(67, 61, 1.0, 0xFFFFFFFFu);
        for (int y = 0; y < bitmap.height; ++y)
            for (int x = 0; x < bitmap.width; ++x)
                bitmap.Row(y)[x] = 0xFF000000u | static_cast<uint32_t>(((x * 7 + y * 13) % colours) * 0x010305u);
        std::string png, reason;
        ASSERT_TRUE(EncodePng(bitmap, &png, &reason)) << reason;
        Decoded decoded;
        ASSERT_TRUE(DecodePng(png, &decoded));
        ASSERT_EQ(decoded.width, bitmap.width);
        int differing = 0;
        for (int y = 0; y < bitmap.height; ++y)
            for (int x = 0; x < bitmap.width; ++x)
                differing += decoded.At(x, y) != (bitmap.At(x, y) & 0xFFFFFFFFu);
        EXPECT_EQ(differing, 0) << colours << " colours";
        const std::string golden = std::string(VEXO_GOLDEN_DIR "/") + std::to_string(colours) + "Colours.png";
        EXPECT_TRUE(png == testsupport::ReadFile(golden)) << golden;
    }
    std::string png, reason;
    EXPECT_FALSE(EncodePng(Bitmap{}, &png, &reason));
    EXPECT_EQ(reason, "the picture is empty");
}

TEST(MazePictureLimits, APictureTooLargeIsRefusedInWordsAndAnSvgIsNot)
{
    const MazeCells cells = BlankCells(30);
    std::string bytes, reason;
    // 30 blocks of 999 make 29970 pixels, beyond the limit for a PNG. An SVG of the same size
    // passes below.
    EXPECT_FALSE(MazePictureBytes(cells, 999, 1.0, PictureFormat::Png, &bytes, &reason));
    EXPECT_EQ(reason, "the picture would be more than 10000 pixels a side");
    EXPECT_TRUE(bytes.empty());
    EXPECT_TRUE(MazePictureBytes(cells, 999, 1.0, PictureFormat::Svg, &bytes, &reason));
    EXPECT_NE(bytes.find("width=\"29970\""), std::string::npos);
}

TEST(PictureFormats, FollowTheSuffixInAnyCase)
{
    const struct {
        const char* path;
        bool known;
        PictureFormat format;
    } cases[] = {
        {"a.png", true, PictureFormat::Png}, {"DIR/A.PNG", true, PictureFormat::Png},
        {"a.Svg", true, PictureFormat::Svg}, {".png", false, PictureFormat::Png},
        {"a.jpg", false, PictureFormat::Png}, {"apng", false, PictureFormat::Png},
        {"a.png.txt", false, PictureFormat::Png}, {"a.PDF", true, PictureFormat::Pdf},
    };
    for (const auto& c : cases) {
        PictureFormat format = PictureFormat::Svg == c.format ? PictureFormat::Png : PictureFormat::Svg;
        AnimationFormat motion = AnimationFormat::Gif;
        EXPECT_EQ(AnimationFormatOf(c.path, &motion), c.known && c.format == PictureFormat::Png) << c.path;
        EXPECT_EQ(PictureFormatOf(c.path, &format), c.known) << c.path;
        if (c.known) {
            EXPECT_EQ(format, c.format) << c.path;
        }
    }
}

// Paper gets the figures the window paints: one rounded block per wall, in
// the print's grey with black outlines, and with the way a second page
// whose only extra figures are the way's bands.
TEST(MazePaperPages, AreTheWindowsFiguresAndTheWayOnASecondPage)
{
    MazeCells cells = BlankCells(11);
    std::srand(5);
    PerfectCells(cells, std::rand);
    int walls = 0;
    for (int i = 0; i < cells.blocks; ++i)
        for (int j = 0; j < cells.blocks; ++j)
            walls += cells.cell[i][j];
    const MazeWay way = FindWay(cells);
    ASSERT_EQ(way.outcome, WayOutcome::Found);
    const std::vector<VectorPicture> plain = MazePaperPages(cells, {});
    const std::vector<VectorPicture> solved = MazePaperPages(cells, PictureExtras{&way});
    ASSERT_EQ(plain.size(), 1u);
    ASSERT_EQ(solved.size(), 2u);
    ASSERT_EQ(plain[0].figures.size(), static_cast<size_t>(walls));
    EXPECT_EQ(plain[0].width, plain[0].height);
    for (const PictureFigure& f : plain[0].figures) {
        EXPECT_EQ(f.box.right - f.box.left, plain[0].width / cells.blocks);
        EXPECT_EQ(f.pen, RGB(0, 0, 0));
        EXPECT_EQ(GetRValue(f.brush), GetGValue(f.brush)) << "a neutral grey";
        EXPECT_EQ(f.ellipseWidth, 2);
    }
    EXPECT_EQ(solved[0].figures.size(), plain[0].figures.size());
    ASSERT_GT(solved[1].figures.size(), plain[0].figures.size());
    for (size_t k = plain[0].figures.size(); k < solved[1].figures.size(); ++k)
        EXPECT_EQ(solved[1].figures[k].brush, WayColor);
}

TEST(FigureDC, KeepsFiguresAndHasNoPixels)
{
    HDC dc = CreateFigureDC(40, 30);
    RoundRect(dc, 1, 2, 11, 12, 2, 2);
    Rectangle(dc, 5, 5, 9, 9);
    EXPECT_EQ(GetPixel(dc, 3, 3), CLR_INVALID);
    const VectorPicture* picture = FigureDCPicture(dc);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width, 40);
    ASSERT_EQ(picture->figures.size(), 2u);
    EXPECT_EQ(picture->figures[0].box, (PixelArea{1, 2, 11, 12}));
    EXPECT_EQ(picture->figures[1].ellipseWidth, 0);
    EXPECT_EQ(MemoryDCBitmap(dc), nullptr);
    EXPECT_TRUE(DeleteFigureDC(dc));
    const Placement at = PlaceInArea(VectorPicture{40, 30, {}}, 10, 10, 200, 300);
    EXPECT_DOUBLE_EQ(at.scale, 5.0);
    EXPECT_DOUBLE_EQ(at.y, 10 + (300 - 150) / 2.0);
}

// What the encoders refuse is said in words; a frame refused leaves the
// animation as it was.
TEST(AnimationEncoders, RefuseFramesOfAnotherSizeAndAnAnimationOfNone)
{
    const Bitmap small = Bitmap::Filled(4, 4, 1.0, OpaquePixel(255, 255, 255));
    const Bitmap large = Bitmap::Filled(5, 4, 1.0, OpaquePixel(255, 255, 255));
    std::string bytes, reason;
    ApngEncoder apng;
    EXPECT_FALSE(apng.Finish(&bytes, &reason));
    EXPECT_EQ(reason, "the animation has no frame");
    EXPECT_TRUE(apng.AddFrame(small, 100, &reason));
    EXPECT_FALSE(apng.AddFrame(large, 100, &reason));
    EXPECT_EQ(reason, "the frames are not all of one size");
    EXPECT_TRUE(apng.Finish(&bytes, &reason));
    EXPECT_EQ(bytes.compare(0, 8, "\x89PNG\r\n\x1a\n"), 0);
    GifEncoder gif;
    EXPECT_FALSE(gif.Finish(&bytes, &reason));
    EXPECT_TRUE(gif.AddFrame(small, 100, &reason));
    EXPECT_FALSE(gif.AddFrame(large, 100, &reason));
    EXPECT_EQ(reason, "the frames are not all of one size");
    EXPECT_TRUE(gif.Finish(&bytes, &reason));
    EXPECT_EQ(bytes.compare(0, 6, "GIF89a"), 0);

    AnimationRequest request;
    request.blockSize = 999;
    request.passes = 3;
    EXPECT_FALSE(MazeAnimationBytes(BlankCells(30), request, AnimationFormat::Png, &bytes, &reason));
    EXPECT_EQ(reason, "the picture would be more than 10000 pixels a side");
}

}  // namespace
