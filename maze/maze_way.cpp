/*
 * Finds a shortest way between a maze's two border openings and puts the result into words.
 * FindWay collects the openings, gives up unless there are exactly two, lets Search link the
 * blocks breadth first, then follows those links into `at`. WayBlocks turns a found way into a
 * grid for quick look-ups, and DescribeWay picks a sentence from the outcome.
 */
#include "maze/maze_way.h"

#include <cstdio>

namespace {

int16_t Side(const MazeCells& cells)
{
    // A negative count becomes 0, so the scans do nothing, and a large one stops at the array's
    // edge.
    return cells.blocks < 0 ? 0 : cells.blocks > Maxblocks ? Maxblocks : cells.blocks;
}

bool IsBorder(int16_t side, int16_t i, int16_t j) { return i == 0 || j == 0 || i == side - 1 || j == side - 1; }

// Breadth first from `from`: each block reached keeps the block it was
// reached from, so the way back from `to` is a shortest one.
bool Search(const MazeCells& cells, MazeCell from, MazeCell to, MazeCell (&cameFrom)[Maxblocks][Maxblocks])
{
    static const int16_t di[] = {-1, 0, 1, 0}, dj[] = {0, 1, 0, -1};
    const int16_t side = Side(cells);
    bool seen[Maxblocks][Maxblocks] = {};
    // Room for every block once is enough, because a block is marked seen as it is queued, not
    // when it is taken out.
    MazeCell queue[Maxblocks * Maxblocks];
    int32_t head = 0, tail = 0;
    queue[tail++] = from;
    // Marking the start keeps it from getting a `cameFrom` entry, so the links end here.
    seen[from.row][from.column] = true;
    while (head < tail) {
        const MazeCell at = queue[head++];
        if (at.row == to.row && at.column == to.column)
            return true;
        // The order of directions settles which of several equally short ways is found.
        for (int16_t d = 0; d < 4; ++d) {
            const int16_t i = static_cast<int16_t>(at.row + di[d]), j = static_cast<int16_t>(at.column + dj[d]);
            if (i < 0 || j < 0 || i >= side || j >= side || seen[i][j] || cells.cell[i][j] == 1)
                continue;
            seen[i][j] = true;
            cameFrom[i][j] = at;
            queue[tail++] = MazeCell{i, j};
        }
    }
    return false;
}

}  // namespace

// Only a cell holding 1 is a wall, as the window draws it.
MazeWay FindWay(const MazeCells& cells)
{
    MazeWay way;
    const int16_t side = Side(cells);
    MazeCell ends[2] = {};
    // Every opening is counted but only the first two are kept: the first sees 0 and goes to
    // ends[0], the second sees 1 and goes to ends[1], a third only raises the count.
    for (int16_t i = 0; i < side; ++i)
        for (int16_t j = 0; j < side; ++j)
            if (IsBorder(side, i, j) && cells.cell[i][j] != 1 && way.openings++ < 2)
                ends[way.openings - 1] = MazeCell{i, j};
    if (way.openings != 2)
        return way;
    // Left unfilled: only blocks the search reached hold a link, and the walk below visits no
    // others.
    MazeCell cameFrom[Maxblocks][Maxblocks];
    // The search runs from the second opening to the first, so that following the links from
    // ends[0] lists the way in forward order without reversing it.
    if (!Search(cells, ends[1], ends[0], cameFrom)) {
        way.outcome = WayOutcome::NoWay;
        return way;
    }
    way.outcome = WayOutcome::Found;
    MazeCell at = ends[0];
    way.at[way.length++] = at;
    while (at.row != ends[1].row || at.column != ends[1].column) {
        at = cameFrom[at.row][at.column];
        way.at[way.length++] = at;
    }
    return way;
}

WayBlocks::WayBlocks(const MazeWay& way)
{
    // Without a found way `at` holds nothing to read, and `on` stays all false.
    if (way.outcome != WayOutcome::Found)
        return;
    for (int16_t k = 0; k < way.length; ++k)
        on[way.at[k].row][way.at[k].column] = true;
}

bool WayBlocks::Has(int16_t row, int16_t column) const
{
    // The limit is the array's, not the maze's side; a position outside it is simply not on the
    // way.
    return row >= 0 && column >= 0 && row < Maxblocks && column < Maxblocks && on[row][column];
}

void DescribeWay(const MazeWay& way, char* out, size_t outSize)
{
    if (out == nullptr || outSize == 0)
        return;
    switch (way.outcome) {
    case WayOutcome::Found:
        std::snprintf(out, outSize, "The way through is %d blocks long.", static_cast<int>(way.length));
        return;
    case WayOutcome::NoWay:
        std::snprintf(out, outSize, "There is no way through: no open path joins the two openings.");
        return;
    // The openings are counted in full, so the last sentence can give their real number.
    case WayOutcome::NotTwoOpenings:
        if (way.openings == 0)
            std::snprintf(out, outSize, "There is no way through: the border has no opening.");
        else if (way.openings == 1)
            std::snprintf(out, outSize, "There is no way through: the border has only one opening.");
        else
            std::snprintf(out, outSize,
                          "There is no way through: the border has %d openings, and the way goes between two.",
                          static_cast<int>(way.openings));
        return;
    }
}
