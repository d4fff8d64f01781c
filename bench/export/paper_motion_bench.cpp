// The writers of PDF pages and animations of growth, each beside its floor:
// the library's own encoder given the very same work, with nothing of ours
// around it (cairo drawing the same figures onto a PDF page; libpng
// compressing the same frame rows as palette indices; giflib putting the
// same rows). The difference is the painting, the frames' differences and
// the glue. And the whole cost of a 30-block maze grown to rest as an
// animated PNG at 20 px blocks, against its goal of 50 ms.
#include "maze/maze_export.h"
#include "maze/maze_rules.h"
#include "platform/graphics/animation_frames.h"
#include "platform/graphics/memory_dc.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <gif_lib.h>
#include <png.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int16_t Blocks = 30;
constexpr int16_t BlockSize = 20;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// Keeps the shortest of the rounds: best starts at 1e9 seconds, so the first real time replaces
// it. The work is repeated, so a round must start from the same state each time, and what it
// leaves in captured variables is what its last round wrote.
template <typename Round>
double Best(Round round, int rounds = 15)
{
    double best = 1e9;
    for (int k = 0; k < rounds; ++k) {
        const Clock::time_point start = Clock::now();
        round();
        best = std::min(best, Seconds(start));
    }
    return best;
}

// The fixed seed comes before the cells are drawn, so on one C library each run of the program
// measures the same maze.
MazeCells FirstRandomMaze()
{
    std::srand(1);
    MazeCells cells = BlankCells(Blocks);
    RandomizeCells(cells, std::rand);
    return cells;
}

// Ends the process with status 1 on a failed export, so no time is printed for it. The reason
// comes by reference because callers pass it in the same expression that fills it: the text is
// read here, after the export has run.
void Require(bool done, const std::string& reason)
{
    if (!done) {
        std::fprintf(stderr, "failed: %s\n", reason.c_str());
        std::exit(1);
    }
}

// A frame's changed rows as palette indices, as every encoder must have them.
struct FrameRows {
    // Half open: right and bottom lie just outside, so the width is right - left.
    PixelArea area;
    // One byte a pixel, the first row being area.top.
    std::vector<std::vector<unsigned char>> rows;
};

// Paints before each growth step, so the first picture is the maze as given. If GrowOnce returns
// counts 5, 2 and 0, there are three pictures: the start and the mazes after the first two steps.
// The result holds at least one frame, which GiflibFloor relies on.
std::vector<FrameRows> FramesOf(const MazeCells& start)
{
    std::vector<Bitmap> pictures;
    MazeCells cells = start;
    do {
        HDC dc = PaintMazePicture(cells, BlockSize, 1.0);
        // The bitmap is reached through the DC, so it has to be taken before the DC is deleted.
        pictures.push_back(*MemoryDCBitmap(dc));
        DeleteMemoryDC(dc);
    } while (GrowOnce(cells).count > 0);
    FramePalette palette;
    std::vector<FrameRows> frames;
    for (size_t k = 0; k < pictures.size(); ++k) {
        FrameRows f;
        // The first frame has no predecessor and takes the whole picture; each later one takes
        // what differs from the picture just before it.
        f.area = k == 0 ? WholeArea(pictures[0]) : ChangedArea(pictures[k - 1], pictures[k]);
        // One palette serves all the frames, and it gathers an area's colours before that area is
        // turned into indices.
        palette.Gather(pictures[k], f.area);
        for (int y = f.area.top; y < f.area.bottom; ++y) {
            f.rows.emplace_back(static_cast<size_t>(f.area.right - f.area.left));
            palette.ToIndices(pictures[k], f.area, y, f.rows.back().data());
        }
        frames.push_back(std::move(f));
    }
    return frames;
}

void Discard(png_structp, png_bytep, png_size_t) {}
// Given because libpng would otherwise fall back on its own flush, which expects a stdio file.
void NoFlush(png_structp) {}

// Each frame becomes a complete PNG with its own header, palette and compressor, so the setup is
// paid once a frame.
void LibpngFloor(const std::vector<FrameRows>& frames)
{
    png_color colours[4] = {{255, 255, 255}, {0, 0, 0}, {125, 130, 125}, {0, 0, 0}};
    for (const FrameRows& f : frames) {
        png_structp writer = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(writer);
        // libpng reports errors by jumping back here; a floor that failed has no useful time, so
        // the program ends.
        if (setjmp(png_jmpbuf(writer)) != 0)
            std::exit(1);
        png_set_write_fn(writer, nullptr, Discard, NoFlush);
        png_set_IHDR(writer, info, f.area.right - f.area.left, f.area.bottom - f.area.top, 8, PNG_COLOR_TYPE_PALETTE,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_set_PLTE(writer, info, colours, 4);
        // Asked for by name, since libpng leaves palette pictures unfiltered by default.
        png_set_filter(writer, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
        png_write_info(writer, info);
        for (const auto& row : f.rows)
            png_write_row(writer, row.data());
        png_write_end(writer, info);
        png_destroy_write_struct(&writer, &info);
    }
}

// giflib takes any count other than the length as a failed write, so the whole length is claimed.
int Drop(GifFileType*, const GifByteType*, int length) { return length; }

// Puts all the frames into one GIF, unlike the libpng floor. The first frame's right and bottom
// edges give the screen size, so that frame has to start at 0, 0 and cover the later ones.
void GiflibFloor(const std::vector<FrameRows>& frames)
{
    int error = 0;
    GifFileType* gif = EGifOpen(nullptr, Drop, &error);
    GifColorType entries[4] = {{255, 255, 255}, {0, 0, 0}, {125, 130, 125}, {0, 0, 0}};
    // giflib accepts only a power of two as the number of colours, which 4 is.
    ColorMapObject* map = GifMakeMapObject(4, entries);
    // Selects GIF89a, the version with graphics control extensions; it must precede the screen
    // descriptor, which is written after the version stamp.
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, frames[0].area.right, frames[0].area.bottom, 8, 0, map);
    for (const FrameRows& f : frames) {
        // The earlier pixels stay in place, so a frame needs to carry only its changed area. The
        // delay is in hundredths of a second: 20 is 0.2 s.
        GraphicsControlBlock timing{DISPOSE_DO_NOT, false, 20, NO_TRANSPARENT_COLOR};
        GifByteType extension[4];
        EGifGCBToExtension(&timing, extension);
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension);
        const int width = f.area.right - f.area.left;
        EGifPutImageDesc(gif, f.area.left, f.area.top, width, f.area.bottom - f.area.top, false, nullptr);
        for (const auto& row : f.rows)
            EGifPutLine(gif, const_cast<GifPixelType*>(row.data()), width);
    }
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
}

// Any other status would put the surface into an error state and stop the drawing.
cairo_status_t Ignore(void*, const unsigned char*, unsigned int) { return CAIRO_STATUS_SUCCESS; }

// cairo given the maze's walls as plain squares, outline then inside.
void CairoFloor(const MazeCells& cells)
{
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(Ignore, nullptr, 595.276, 841.89);
    cairo_t* cr = cairo_create(surface);
    // Page units are points. With 36 on each side, 523.276 remain for 30 * 20 = 600 units, a scale
    // of about 0.872, so a block is about 17.4 points wide.
    const double scale = (595.276 - 72) / (Blocks * 20.0);
    cairo_translate(cr, 36, 36);
    cairo_scale(cr, scale, scale);
    for (int i = 0; i < cells.blocks; ++i)
        for (int j = 0; j < cells.blocks; ++j)
            if (cells.cell[i][j] == 1) {
                // The order matters: the grey square, inset by 1 and 18 wide, covers the black one
                // except for an outline one unit thick.
                cairo_set_source_rgb(cr, 0, 0, 0);
                cairo_rectangle(cr, j * 20, i * 20, 20, 20);
                cairo_fill(cr);
                cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
                cairo_rectangle(cr, j * 20 + 1, i * 20 + 1, 18, 18);
                cairo_fill(cr);
            }
    cairo_show_page(cr);
    cairo_destroy(cr);
    // Finishing writes out what remains of the document, so it belongs to the timed work.
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
}

// Takes seconds and prints milliseconds: 0.030 against 0.024 gives 30.00, 24.00 and a ratio of
// 1.25.
void Report(const char* what, double ours, double floor)
{
    std::printf("%-44s %8.2f ms   floor %8.2f ms   ratio %.2f\n", what, ours * 1e3, floor * 1e3, ours / floor);
}

}  // namespace

int main()
{
    const MazeCells start = FirstRandomMaze();
    MazeCells rested = start;
    // Grows a copy, as the unchanged start is still needed for the frames and for the exports
    // below.
    const int32_t passes = Grow(rested, INT32_MAX);
    const std::vector<FrameRows> frames = FramesOf(start);
    std::printf("a %d-block maze at %d px blocks grown to rest: %d passes, %zu frames\n", Blocks, BlockSize, passes,
                frames.size());

    AnimationRequest request;
    request.blockSize = BlockSize;
    request.passes = INT32_MAX;
    std::string bytes, reason;
    const double apng = Best([&] { Require(MazeAnimationBytes(start, request, AnimationFormat::Png, &bytes, &reason), reason); });
    // The exports share one string, so each size is read before the next export writes to it.
    const size_t apngSize = bytes.size();
    const double gif = Best([&] { Require(MazeAnimationBytes(start, request, AnimationFormat::Gif, &bytes, &reason), reason); });
    const size_t gifSize = bytes.size();
    // The loop of FramesOf without keeping or comparing the pictures; the growth steps are timed
    // along with the painting.
    const double painting = Best([&] {
        MazeCells cells = start;
        do {
            HDC dc = PaintMazePicture(cells, BlockSize, 1.0);
            DeleteMemoryDC(dc);
        } while (GrowOnce(cells).count > 0);
    });
    const double libpng = Best([&] { LibpngFloor(frames); });
    const double giflib = Best([&] { GiflibFloor(frames); });
    const double pdf = Best([&] { Require(MazeDocumentBytes(rested, 595.276, 841.89, "bench", {}, &bytes, &reason), reason); });
    const size_t pdfSize = bytes.size();
    const double pdfFull = Best([&] { Require(MazeDocumentBytes(start, 595.276, 841.89, "bench", {}, &bytes, &reason), reason); });
    const double cairoRested = Best([&] { CairoFloor(rested); });
    const double cairoFull = Best([&] { CairoFloor(start); });

    // The floor adds two best times measured apart. Finding the changed areas and making the
    // indices are in neither, so they show up in the ratio.
    Report("animated PNG, whole (paint, differ, encode)", apng, painting + libpng);
    std::printf("  painting the frames alone %.2f ms, libpng on the same rows %.2f ms; %zu bytes\n",
                painting * 1e3, libpng * 1e3, apngSize);
    Report("GIF, whole (paint, differ, encode)", gif, painting + giflib);
    std::printf("  giflib on the same rows %.2f ms; %zu bytes\n", giflib * 1e3, gifSize);
    Report("PDF of the maze at rest", pdf, cairoRested);
    std::printf("  %zu bytes\n", pdfSize);
    Report("PDF of the maze before growth", pdfFull, cairoFull);
    std::printf("animated PNG of a %d-block maze grown to rest at %d px: %.2f ms (goal: under 50 ms)\n", Blocks,
                BlockSize, apng * 1e3);
    // The goal is only printed: the exit status says that the exports succeeded, not that they
    // were fast enough.
    return 0;
}
