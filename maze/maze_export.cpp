/*
 * Turns a maze's cells into the bytes of a picture, a paged document or an animation of its
 * growth. Raster pictures and paper pages share one painting routine, which draws on a memory or a
 * figure device context, while SVG is made straight from the cells. The raster paths check the
 * size limit before they allocate anything. Growth runs on copies, so the caller's cells stay as
 * they were. Whoever obtains a device context deletes it, but only after its picture has been
 * encoded or copied.
 */
#include "maze/maze_export.h"

#include "maze/maze_paint.h"
#include "maze/maze_rules.h"
#include "maze/maze_svg.h"
#include "maze/maze_way_paint.h"
#include "platform/graphics/apng_encoder.h"
#include "platform/graphics/gif_encoder.h"
#include "platform/graphics/memory_dc.h"
#include "platform/graphics/pdf_encoder.h"
#include "platform/graphics/png_encoder.h"

#include <cctype>
#include <cmath>
#include <memory>

namespace {

// Only the characters of `text` are lowered, so `suffix` must itself be given in lower case.
bool EndsWith(const std::string& text, const char* suffix)
{
    const std::string s(suffix);
    // A name that is nothing but the suffix, such as ".png", is refused too (4 <= 4). The test
    // also keeps the subtraction below from wrapping round.
    if (text.size() <= s.size())
        return false;
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char can hold for bytes above 0x7F.
    for (size_t k = 0; k < s.size(); ++k)
        if (std::tolower(static_cast<unsigned char>(text[text.size() - s.size() + k])) != s[k])
            return false;
    return true;
}

// The block of a maze on paper, in the figures' own units: the corners
// rounded as a window of the default block size rounds them.
constexpr int16_t PaperBlock = 20;
// Neutral, of the screen's wall's lightness: on a black-and-white printer
// an even half-tone, with the black outlines standing out.
constexpr COLORREF PaperWallColor = RGB(128, 128, 128);
// Half an inch: inside what printers can reach at the edges.
constexpr double PaperMargin = 36;

// The one painting of a maze's picture, whatever it becomes: the walls,
// then what is drawn over them.
void PaintPicture(HDC dc, const MazeCells& cells, int16_t blockSize, COLORREF wall, const MazeWay* way)
{
    // The walls must come first, since the way painted afterwards has to lie on top of them.
    PaintMazeCells(dc, cells, blockSize, blockSize, wall);
    if (way != nullptr)
        PaintWay(dc, WayMarks(*way, cells.blocks), cells.blocks, blockSize);
}

std::string TooLarge() { return "the picture would be more than " + std::to_string(MaxPictureSide) + " pixels a side"; }

// Frames as the chosen format's encoder takes them.
class FrameSink {
public:
    // Virtual because a sink is deleted through a pointer to this base.
    virtual ~FrameSink() = default;
    // Called once for each frame in playing order, before Finish; `delay` is in milliseconds.
    virtual bool Add(const Bitmap& frame, int delay, std::string* reason) = 0;
    virtual bool Finish(std::string* bytes, std::string* reason) = 0;
};

// Fits any encoder that has AddFrame and Finish to FrameSink, so that the animation loop is
// written once for both formats.
template <typename Encoder>
class EncoderSink : public FrameSink {
public:
    bool Add(const Bitmap& frame, int delay, std::string* reason) override
    {
        return encoder_.AddFrame(frame, delay, reason);
    }
    bool Finish(std::string* bytes, std::string* reason) override { return encoder_.Finish(bytes, reason); }

private:
    Encoder encoder_;
};

std::unique_ptr<FrameSink> SinkFor(AnimationFormat format)
{
    if (format == AnimationFormat::Gif)
        return std::make_unique<EncoderSink<GifEncoder>>();
    return std::make_unique<EncoderSink<ApngEncoder>>();
}

}  // namespace

// `*format` is written only when a suffix matches; on false it keeps what it held.
bool PictureFormatOf(const std::string& path, PictureFormat* format)
{
    if (EndsWith(path, ".png"))
        *format = PictureFormat::Png;
    else if (EndsWith(path, ".svg"))
        *format = PictureFormat::Svg;
    else if (EndsWith(path, ".pdf"))
        *format = PictureFormat::Pdf;
    else
        return false;
    return true;
}

bool AnimationFormatOf(const std::string& path, AnimationFormat* format)
{
    if (EndsWith(path, ".png"))
        *format = AnimationFormat::Png;
    else if (EndsWith(path, ".gif"))
        *format = AnimationFormat::Gif;
    else
        return false;
    return true;
}

// Rounds to the nearest pixel: 15 blocks of 20 at a scale of 1.5 give 450.
long PictureSide(const MazeCells& cells, int16_t blockSize, double scale)
{
    return std::lround(static_cast<double>(cells.blocks) * blockSize * scale);
}

HDC PaintMazePicture(const MazeCells& cells, int16_t blockSize, double scale, const MazeWay* way)
{
    // Tested before the DC is made, so a refused picture costs no memory. With 30 blocks of 20, a
    // scale of 16 gives 9600 and passes, while 17 gives 10200 and yields null.
    if (PictureSide(cells, blockSize, scale) > MaxPictureSide)
        return nullptr;
    // The side is in unscaled units; the DC is given the scale separately, so the painting code
    // works with plain block sizes.
    const int side = cells.blocks * blockSize;
    HDC dc = CreateMemoryDC(side, side, scale);
    PaintPicture(dc, cells, blockSize, WallColor, way);
    return dc;
}

bool MazePictureBytes(const MazeCells& cells, int16_t blockSize, double scale, PictureFormat format,
                      std::string* bytes, std::string* reason, const MazeWay* way)
{
    // SVG needs no bitmap, so MaxPictureSide is not applied to it.
    if (format == PictureFormat::Svg) {
        *bytes = MazeSvg(cells, blockSize, scale, way);
        return true;
    }
    if (format == PictureFormat::Pdf) {
        *reason = "a PDF is laid out on its paper, which was not given";
        return false;
    }
    HDC dc = PaintMazePicture(cells, blockSize, scale, way);
    if (dc == nullptr) {
        *reason = TooLarge();
        return false;
    }
    // The bitmap is reached through the DC, so the encoding has to finish before the DC is
    // deleted; the result is kept so that both outcomes delete it.
    const bool encoded = EncodePng(*MemoryDCBitmap(dc), bytes, reason);
    DeleteMemoryDC(dc);
    return encoded;
}

std::vector<VectorPicture> MazePaperPages(const MazeCells& cells, const PictureExtras& extras)
{
    std::vector<VectorPicture> pages;
    const int side = cells.blocks * PaperBlock;
    // The first page never shows the way, even when one is given; only the second page does.
    for (int page = 0; page < (extras.way != nullptr ? 2 : 1); ++page) {
        HDC dc = CreateFigureDC(side, side);
        PaintPicture(dc, cells, PaperBlock, PaperWallColor, page == 1 ? extras.way : nullptr);
        // The vector takes its own copy of the figure, so the page outlives the DC deleted next.
        pages.push_back(*FigureDCPicture(dc));
        DeleteFigureDC(dc);
    }
    return pages;
}

bool MazeDocumentBytes(const MazeCells& cells, double width, double height, const std::string& title,
                       const PictureExtras& extras, std::string* pdf, std::string* reason)
{
    const PdfPage page{width, height, PaperMargin};
    return EncodePdf(MazePaperPages(cells, extras), page, title, pdf, reason);
}

bool MazeAnimationBytes(const MazeCells& cells, const AnimationRequest& request, AnimationFormat format,
                        std::string* bytes, std::string* reason)
{
    // Refuses an oversized animation before any growing or painting is done.
    if (PictureSide(cells, request.blockSize, request.scale) > MaxPictureSide) {
        *reason = TooLarge();
        return false;
    }
    // The passes first, so that the last frame is known when it is added.
    std::vector<MazeCells> states{cells};
    // GrowOnce changes `grown` in place, and each state is stored as a copy. The loop ends at the
    // first pass that changes nothing: with 5 passes allowed and growth stopping after 2, there
    // are 3 states. With no passes the starting maze is the only frame, and so also the last.
    MazeCells grown = cells;
    for (int32_t pass = 0; pass < request.passes && GrowOnce(grown).count > 0; ++pass)
        states.push_back(grown);
    // The way is sought in the final state, because that is the one frame it is drawn on.
    const MazeWay way = request.solve ? FindWay(states.back()) : MazeWay{};
    // Stays null when no way was found, which leaves the last frame with its walls alone.
    const MazeWay* drawn = way.outcome == WayOutcome::Found ? &way : nullptr;
    std::unique_ptr<FrameSink> sink = SinkFor(format);
    for (size_t k = 0; k < states.size(); ++k) {
        const bool last = k + 1 == states.size();
        HDC dc = PaintMazePicture(states[k], request.blockSize, request.scale, last ? drawn : nullptr);
        // With a delay of 200 the last frame stays 200 * 10 = 2000 milliseconds.
        const int delay = last ? request.delayMilliseconds * LastFrameHold : request.delayMilliseconds;
        const bool added = sink->Add(*MemoryDCBitmap(dc), delay, reason);
        // Deleted before the result is looked at, so that a refused frame does not leak its DC.
        DeleteMemoryDC(dc);
        if (!added)
            return false;
    }
    return sink->Finish(bytes, reason);
}
