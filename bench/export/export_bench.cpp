// A thousand random mazes grown and exported as PNG in one process, beside
// what that must cost at least: the growth alone plus the encoder alone on
// the very same pictures. The difference is the painting and the glue.
// Then the encoder beside its floor, libpng and zlib alone writing the same
// rows ready made (goal: at most 1.2 times), and zlib's strategies on them.
#include "maze/maze_rules.h"
#include "platform/graphics/memory_dc.h"
#include "platform/graphics/png_encoder.h"
#include "maze/maze_export.h"

#include "png_floor.h"

#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int Mazes = 1000;
constexpr int16_t Blocks = 30;
constexpr int16_t BlockSize = 20;
constexpr int32_t Passes = 99;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

MazeCells RandomMaze(unsigned seed)
{
    std::srand(seed);
    MazeCells cells = BlankCells(Blocks);
    RandomizeCells(cells, std::rand);
    return cells;
}

// The best of a few rounds, so that one slow round on a shared machine does
// not decide.
template <typename Round>
double Best(Round round)
{
    double best = 1e9;
    for (int k = 0; k < 3; ++k) {
        const Clock::time_point start = Clock::now();
        round();
        best = std::min(best, Seconds(start));
    }
    return best;
}

// The floor's bytes kept as the encoder keeps its own, in a string.
void KeepBytes(void* kept, const unsigned char* bytes, size_t length)
{
    static_cast<std::string*>(kept)->append(reinterpret_cast<const char*>(bytes), length);
}

volatile unsigned sink;

}  // namespace

int main()
{
    size_t bytes = 0;
    const double whole = Best([&] {
        bytes = 0;
        for (int k = 0; k < Mazes; ++k) {
            MazeCells cells = RandomMaze(static_cast<unsigned>(k));
            Grow(cells, Passes);
            std::string png, reason;
            if (!MazePictureBytes(cells, BlockSize, 1.0, PictureFormat::Png, &png, &reason)) {
                std::fprintf(stderr, "export failed: %s\n", reason.c_str());
                std::exit(1);
            }
            bytes += png.size();
        }
    });

    std::vector<MazeCells> grown(Mazes);
    const double growth = Best([&] {
        for (int k = 0; k < Mazes; ++k) {
            grown[static_cast<size_t>(k)] = RandomMaze(static_cast<unsigned>(k));
            Grow(grown[static_cast<size_t>(k)], Passes);
        }
    });

    std::vector<Bitmap> pictures;
    for (const MazeCells& cells : grown) {
        HDC dc = PaintMazePicture(cells, BlockSize, 1.0);
        pictures.push_back(*MemoryDCBitmap(dc));
        DeleteMemoryDC(dc);
    }
    const double encoding = Best([&] {
        for (const Bitmap& picture : pictures) {
            std::string png, reason;
            EncodePng(picture, &png, &reason);
        }
    });

    std::vector<FloorPicture> rows(pictures.size());
    for (size_t k = 0; k < pictures.size(); ++k) {
        std::string png, reason;
        EncodePng(pictures[k], &png, &reason);
        FloorDecode(reinterpret_cast<const unsigned char*>(png.data()), png.size(), &rows[k]);
    }
    // As an export runs them: the encoder on the picture just painted, the
    // floor on rows just read, each encoding timed alone, maze by maze in
    // turn so that both see the machine alike; the median of five rounds'
    // ratios, and the times of that round.
    auto floorOnce = [&](const FloorPicture& picture, int strategy, size_t* total) {
        unsigned touched = 0;
        for (size_t k = 0; k < picture.rowBytes * picture.height; ++k)
            touched += picture.rows[k];
        sink = touched;
        std::string png;
        const Clock::time_point start = Clock::now();
        FloorEncode(&picture, strategy, KeepBytes, &png);
        const double seconds = Seconds(start);
        *total += png.size();
        return seconds;
    };
    struct Round {
        double encoder = 0, floor = 0, rle = 0;
    };
    std::vector<Round> rounds(5);
    size_t floorBytes = 0, rleBytes = 0;
    for (Round& round : rounds) {
        floorBytes = rleBytes = 0;
        for (size_t k = 0; k < grown.size(); ++k) {
            HDC dc = PaintMazePicture(grown[k], BlockSize, 1.0);
            std::string png, reason;
            const Clock::time_point start = Clock::now();
            EncodePng(*MemoryDCBitmap(dc), &png, &reason);
            round.encoder += Seconds(start);
            DeleteMemoryDC(dc);
            round.floor += floorOnce(rows[k], -1, &floorBytes);
            round.rle += floorOnce(rows[k], Z_RLE, &rleBytes);
        }
    }
    std::sort(rounds.begin(), rounds.end(),
              [](const Round& a, const Round& b) { return a.encoder / a.floor < b.encoder / b.floor; });
    const Round& median = rounds[rounds.size() / 2];
    const double encodingWarm = median.encoder, floorDefault = median.floor, floorRle = median.rle;
    for (FloorPicture& picture : rows)
        FloorFree(&picture);

    const double floor = growth + encoding;
    std::printf("%d mazes of %d blocks, grown %d passes, exported at %d px: %.1f ms (%.0f KB of PNG)\n", Mazes,
                Blocks, Passes, BlockSize, whole * 1e3, bytes / 1024.0);
    std::printf("  growth alone %.1f ms, encoding alone %.1f ms, together %.1f ms\n", growth * 1e3, encoding * 1e3,
                floor * 1e3);
    std::printf("  whole / (growth + encoding) = %.2f\n", whole / floor);
    std::printf("the encoder on a picture just painted: %.3f ms a maze; libpng and zlib alone on the same rows: "
                "%.3f ms (%.0f KB)\n",
                encodingWarm * 1e3 / Mazes, floorDefault * 1e3 / Mazes, floorBytes / 1024.0);
    std::printf("  encoder / libpng alone = %.2f (goal at most 1.2): %s\n", encodingWarm / floorDefault,
                encodingWarm / floorDefault <= 1.2 ? "within the goal" : "OVER THE GOAL");
    std::printf("  zlib's Z_RLE in place of libpng's choice: %.3f ms a maze (%.2f times), %.0f KB (%.2f times)\n",
                floorRle * 1e3 / Mazes, floorRle / floorDefault, rleBytes / 1024.0,
                static_cast<double>(rleBytes) / static_cast<double>(floorBytes));
    return 0;
}
