// A thousand random mazes grown and exported as PNG in one process, beside
// what that must cost at least: the growth alone plus the encoder alone on
// the very same pictures. The difference is the painting and the glue.
#include "maze/maze_rules.h"
#include "platform/graphics/memory_dc.h"
#include "platform/graphics/png_encoder.h"
#include "maze/maze_export.h"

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

    const double floor = growth + encoding;
    std::printf("%d mazes of %d blocks, grown %d passes, exported at %d px: %.1f ms (%.0f KB of PNG)\n", Mazes,
                Blocks, Passes, BlockSize, whole * 1e3, bytes / 1024.0);
    std::printf("  growth alone %.1f ms, encoding alone %.1f ms, together %.1f ms\n", growth * 1e3, encoding * 1e3,
                floor * 1e3);
    std::printf("  whole / (growth + encoding) = %.2f\n", whole / floor);
    return 0;
}
