// The words a screen reader user hears of a maze's changes, rows and block
// sizes.
#include "shell/maze_news.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks the exact sentences made from a maze's cells, with no window involved. CellsOf turns rows
// of '0' (open) and '1' (wall) into cells, taking the number of rows as the maze's size and
// leaving the cells beyond them 0. The tests pass these mazes to the describing functions and
// compare the text.
MazeCells CellsOf(const std::vector<std::string>& rows)
{
    MazeCells cells{};
    cells.blocks = static_cast<int16_t>(rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
        for (size_t j = 0; j < rows[i].size(); ++j)
            cells.cell[i][j] = static_cast<int16_t>(rows[i][j] - '0');
    return cells;
}

struct ChangeCase {
    std::vector<std::string> before, after;
    const char* words;
};

TEST(MazeNews, AChangeSaysHowManyWallsCameAndWent)
{
    // Equal mazes give no words. In the fifth case (0, 0) opens and (1, 1) closes, so both counts
    // are said; in the last the size differs, and the new size replaces the counts.
    const ChangeCase cases[] = {
        {{"1111", "1001", "1001", "1111"}, {"1111", "1001", "1001", "1111"}, ""},
        {{"1111", "1001", "1001", "1111"}, {"1111", "1011", "1001", "1111"}, "maze changed, 1 wall added"},
        {{"1111", "1001", "1001", "1111"}, {"1111", "1111", "1111", "1111"}, "maze changed, 4 walls added"},
        {{"1111", "1001", "1001", "1111"}, {"1011", "1001", "1000", "1111"}, "maze changed, 2 walls removed"},
        {{"1111", "1001", "1001", "1111"}, {"0111", "1101", "1001", "1111"}, "maze changed, 1 wall added, 1 removed"},
        {{"1111", "1001", "1001", "1111"}, {"111", "101", "111"}, "maze changed, 3 by 3 blocks"},
    };
    for (const ChangeCase& c : cases)
        EXPECT_EQ(DescribeMazeChange(CellsOf(c.before), CellsOf(c.after)), c.words);
}

TEST(MazeNews, RowsAndColumnsAreReadBlockByBlock)
{
    // Indexes count from 0 but the words count from 1, so index 1 is read as row 2.
    const MazeCells cells = CellsOf({"101", "001", "111"});
    EXPECT_EQ(DescribeRow(cells, 1), "row 2: open, open, wall");
    EXPECT_EQ(DescribeColumn(cells, 0), "column 1: wall, open, wall");
    EXPECT_EQ(DescribeAllRows(cells), "row 1: wall, open, wall. row 2: open, open, wall. row 3: wall, wall, wall");
}

TEST(MazeNews, BlockSizesSayTheirEnds)
{
    // The ends are 4 and 999; a size between them, such as 24, gets no addition.
    EXPECT_EQ(DescribeBlockSize(24), "block size 24");
    EXPECT_EQ(DescribeBlockSize(4), "block size 4, the smallest");
    EXPECT_EQ(DescribeBlockSize(999), "block size 999, the largest");
}

}  // namespace
