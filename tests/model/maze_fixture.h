// Helpers for the maze tests: mazes written as rows of digits, a device
// context that records which blocks were painted and in what order, and a
// check that painting leaves the DC and the object counts as they were.
#pragma once

#include "maze/maze.h"
#include "tests/support/maze_view.h"
#include "platform/graphics/device_context.h"
#include "platform/graphics/testing.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

typedef std::pair<int, int> Cell;  // (row, column)
typedef std::vector<Cell> Cells;

// The maze's state read and set through its public operations only.
struct MazeProbe {
    // Sets blocks and the cells from rows of '0'/'1' (any digit) characters.
    static void Load(Maze& maze, const std::vector<std::string>& rows)
    {
        MazeCells cells = maze.Cells();
        cells.blocks = static_cast<int16_t>(rows.size());
        for (size_t i = 0; i < rows.size(); ++i)
            for (size_t j = 0; j < rows.size(); ++j)
                cells.cell[i][j] = static_cast<int16_t>(rows[i][j] - '0');
        maze.SetCells(cells);
    }

    // The cells, or with `saved` the snapshot, as rows of digits.
    static std::vector<std::string> Rows(const Maze& maze, bool saved = false)
    {
        const MazeCells cells = saved ? testsupport::SnapshotOf(maze) : maze.Cells();
        std::vector<std::string> rows;
        for (int i = 0; i < cells.blocks; ++i) {
            std::string row;
            for (int j = 0; j < cells.blocks; ++j)
                row += static_cast<char>('0' + cells.cell[i][j]);
            rows.push_back(row);
        }
        return rows;
    }

    // The block size, found where the block number first changes.
    static int16_t Width(Maze maze) { return Edge(maze, true); }
    static int16_t Height(Maze maze) { return Edge(maze, false); }

private:
    static int16_t Edge(Maze& maze, bool across)
    {
        for (int16_t d = 1; d < INT16_MAX; ++d)
            if (maze.GetBlockNum(across ? POINT{d, 0} : POINT{0, d}) != 0)
                return d;
        return 0;
    }
};

inline const std::vector<std::string>& BuiltInRows()
{
    static const std::vector<std::string> rows = {
        "1011111111", "1010000001", "1010111011", "1000100001", "1110101101",
        "1010100101", "1011110111", "1000010001", "1011000101", "1111011111",
    };
    return rows;
}

// The cells of a maze given as rows of digits, as Load takes them.
inline MazeCells CellsOfRows(const std::vector<std::string>& rows)
{
    Maze maze;
    MazeProbe::Load(maze, rows);
    return maze.Cells();
}

// A square of `n` with a wall border around an open interior.
inline std::vector<std::string> ClosedBox(int n)
{
    std::vector<std::string> rows(n, std::string(n, '1'));
    for (int i = 1; i < n - 1; ++i)
        for (int j = 1; j < n - 1; ++j)
            rows[i][j] = '0';
    return rows;
}

inline std::vector<std::string> Solid(int n, char cell) { return std::vector<std::string>(n, std::string(n, cell)); }

typedef uint32_t Pixel;  // 0xFFRRGGBB
constexpr Pixel Background = 0xFFFFFFFF;

// A DC on an image of its own that records every painted rectangle. Each
// test ends with the DC holding the brush and pen it began with, and with no
// brush or pen left alive.
class PaintingTest : public ::testing::Test {
protected:
    void SetUp() override { Open(600, 600); }

    void Open(int w, int h)
    {
        if (dc)
            DeleteBitmapDC(dc);
        image = Bitmap::Filled(w, h, 1.0, Background);
        dc = CreateBitmapDC(&image, [this](const PixelArea& r) { painted.push_back(r); });
        brushBefore = GetCurrentBrush(dc);
        penBefore = GetCurrentPen(dc);
        brushesBefore = LiveBrushCount();
        pensBefore = LivePenCount();
    }

    void TearDown() override
    {
        EXPECT_EQ(GetCurrentBrush(dc), brushBefore) << "the DC must get its brush back";
        EXPECT_EQ(GetCurrentPen(dc), penBefore) << "the DC must get its pen back";
        EXPECT_EQ(LiveBrushCount(), brushesBefore) << "a brush was left alive";
        EXPECT_EQ(LivePenCount(), pensBefore) << "a pen was left alive";
        DeleteBitmapDC(dc);
    }

    // The blocks painted so far, in order, for blocks of `size` pixels.
    Cells PaintedBlocks(int size) const
    {
        Cells cells;
        for (const PixelArea& r : painted)
            cells.emplace_back(r.top / size, r.left / size);
        return cells;
    }

    Pixel PixelAt(int x, int y) const { return image.At(x, y) | 0xFF000000u; }

    Bitmap image;
    HDC dc = nullptr;
    std::vector<PixelArea> painted;
    HBRUSH brushBefore = nullptr;
    HPEN penBefore = nullptr;
    int brushesBefore = 0;
    int pensBefore = 0;
};

inline Pixel ToRgb(COLORREF c) { return OpaquePixel(GetRValue(c), GetGValue(c), GetBValue(c)); }
