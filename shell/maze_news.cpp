/*
 * Puts mazes, edits and block sizes into short sentences for a screen reader. The functions keep
 * no state and only build strings; rows and columns are passed counted from 0 and spoken counted
 * from 1.
 */
#include "shell/maze_news.h"

#include "shell/maze_zoom.h"

namespace {

// Only the value 1 is a wall; whatever else a cell holds is read as open.
const char* State(const MazeCells& cells, int16_t row, int16_t column)
{
    return cells.cell[row][column] == 1 ? "wall" : "open";
}

std::string Walls(int count) { return std::to_string(count) + (count == 1 ? " wall" : " walls"); }

}  // namespace

std::string DescribeMazeChange(const MazeCells& before, const MazeCells& after)
{
    if (before == after)
        return {};
    std::string words = "maze changed";
    // Mazes of different sizes are not compared block by block, so the loops below can use one
    // count for both.
    if (before.blocks != after.blocks)
        return words + ", " + std::to_string(after.blocks) + " by " + std::to_string(after.blocks) + " blocks";
    int added = 0, removed = 0;
    for (int16_t i = 0; i < after.blocks; ++i) {
        for (int16_t j = 0; j < after.blocks; ++j) {
            const bool was = before.cell[i][j] == 1, is = after.cell[i][j] == 1;
            added += is && !was;
            removed += was && !is;
        }
    }
    if (added > 0)
        words += ", " + Walls(added) + " added";
    // The word "walls" is said once: with walls added too, the removed ones are a bare number, but
    // a lone removal reads "1 wall removed".
    if (removed > 0)
        words += ", " + (added > 0 ? std::to_string(removed) : Walls(removed)) + " removed";
    return words;
}

std::string DescribeBlockSize(int16_t size)
{
    std::string words = "block size " + std::to_string(size);
    // The limits are tested with <= and >=, so a size beyond one is also spoken as the limit.
    if (size <= Minsize)
        words += ", the smallest";
    else if (size >= LargestBlockSize)
        words += ", the largest";
    return words;
}

std::string DescribeRow(const MazeCells& cells, int16_t row)
{
    std::string words = "row " + std::to_string(row + 1) + ":";
    for (int16_t column = 0; column < cells.blocks; ++column)
        words += std::string(column == 0 ? " " : ", ") + State(cells, row, column);
    return words;
}

std::string DescribeColumn(const MazeCells& cells, int16_t column)
{
    std::string words = "column " + std::to_string(column + 1) + ":";
    for (int16_t row = 0; row < cells.blocks; ++row)
        words += std::string(row == 0 ? " " : ", ") + State(cells, row, column);
    return words;
}

std::string DescribeAllRows(const MazeCells& cells)
{
    std::string words;
    // A full stop parts the rows, as commas already part the blocks: "row 1: wall, open. row 2:
    // open, wall".
    for (int16_t row = 0; row < cells.blocks; ++row)
        words += (row == 0 ? "" : ". ") + DescribeRow(cells, row);
    return words;
}
