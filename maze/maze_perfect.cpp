#include "maze/maze_perfect.h"

#include <cstring>

// The maze is laid out as rooms on every other block, (1, 1), (1, 3), ...,
// with the blocks between two rooms a wall or, where the rooms are joined,
// open. A spanning tree of the rooms, drawn by Wilson's algorithm (each tree
// equally likely), decides which are joined. With an even side there is one
// block left over below the last row of rooms and right of the last column:
// those rooms take it in, and a join beside such a two-block room opens one
// of the two blocks beside it, so that the open blocks still form a tree.
namespace {

constexpr int16_t MaxRooms = (Maxblocks - 1) / 2;

struct Layout {
    int16_t blocks;
    int16_t rooms;  // per side
    bool spare;     // an even side: the last rooms are two blocks long
};

struct Room {
    int16_t row;
    int16_t column;
};

int16_t Draw(int (*random)(), int16_t count) { return static_cast<int16_t>(random() % count); }

// The first block of the room at `index` along one side, and how many blocks it takes.
int16_t RoomStart(int16_t index) { return static_cast<int16_t>(1 + 2 * index); }
int16_t RoomSpan(const Layout& l, int16_t index) { return l.spare && index == l.rooms - 1 ? 2 : 1; }

void OpenRoom(MazeCells& cells, const Layout& l, Room room)
{
    for (int16_t di = 0; di < RoomSpan(l, room.row); ++di)
        for (int16_t dj = 0; dj < RoomSpan(l, room.column); ++dj)
            cells.cell[RoomStart(room.row) + di][RoomStart(room.column) + dj] = 0;
    // The corner room of an even side is three blocks, not a square of four.
    if (RoomSpan(l, room.row) == 2 && RoomSpan(l, room.column) == 2)
        cells.cell[l.blocks - 2][l.blocks - 2] = 1;
}

// Opens the wall between `room` and the room after it down (`down`) or to the right.
void Join(MazeCells& cells, const Layout& l, Room room, bool down, int (*random)())
{
    if (down) {
        const int16_t across = RoomSpan(l, room.column);
        const int16_t j = static_cast<int16_t>(RoomStart(room.column) + (across > 1 ? Draw(random, across) : 0));
        cells.cell[RoomStart(room.row) + 1][j] = 0;
    } else {
        const int16_t along = RoomSpan(l, room.row);
        const int16_t i = static_cast<int16_t>(RoomStart(room.row) + (along > 1 ? Draw(random, along) : 0));
        cells.cell[i][RoomStart(room.column) + 1] = 0;
    }
}

// The neighbour of `room` in direction `d` (0 up, 1 right, 2 down, 3 left);
// false beyond the rooms.
bool Neighbour(const Layout& l, Room room, int16_t d, Room* next)
{
    static const int16_t di[] = {-1, 0, 1, 0}, dj[] = {0, 1, 0, -1};
    next->row = static_cast<int16_t>(room.row + di[d]);
    next->column = static_cast<int16_t>(room.column + dj[d]);
    return next->row >= 0 && next->column >= 0 && next->row < l.rooms && next->column < l.rooms;
}

int16_t RandomStep(const Layout& l, Room room, int (*random)())
{
    int16_t choices[4] = {};
    int16_t count = 0;
    Room next{};
    for (int16_t d = 0; d < 4; ++d)
        if (Neighbour(l, room, d, &next))
            choices[count++] = d;
    return choices[Draw(random, count)];
}

void JoinAlong(MazeCells& cells, const Layout& l, Room room, int16_t d, int (*random)())
{
    Room next{};
    Neighbour(l, room, d, &next);
    const bool forward = d == 1 || d == 2;
    Join(cells, l, forward ? room : next, d == 0 || d == 2, random);
}

void SpanningTree(MazeCells& cells, const Layout& l, int (*random)())
{
    bool inTree[MaxRooms][MaxRooms] = {};
    int16_t step[MaxRooms][MaxRooms] = {};
    const int16_t count = static_cast<int16_t>(l.rooms * l.rooms);
    const int16_t root = Draw(random, count);
    inTree[root / l.rooms][root % l.rooms] = true;
    for (int16_t k = 0; k < count; ++k) {
        const Room start{static_cast<int16_t>(k / l.rooms), static_cast<int16_t>(k % l.rooms)};
        // A random walk until it meets the tree, each room remembering only
        // the way it was last left: the walk with its loops erased.
        Room at = start;
        while (!inTree[at.row][at.column]) {
            const int16_t d = RandomStep(l, at, random);
            step[at.row][at.column] = d;
            Neighbour(l, at, d, &at);
        }
        for (at = start; !inTree[at.row][at.column];) {
            inTree[at.row][at.column] = true;
            const int16_t d = step[at.row][at.column];
            JoinAlong(cells, l, at, d, random);
            Neighbour(l, at, d, &at);
        }
    }
}

// An opening through the border at row `edge` into an open block of row
// `inner`, at a column drawn among those, never a corner.
void OpenBorder(MazeCells& cells, int16_t edge, int16_t inner, int (*random)())
{
    int16_t open[Maxblocks];
    int16_t count = 0;
    for (int16_t j = 1; j < cells.blocks - 1; ++j)
        if (cells.cell[inner][j] == 0)
            open[count++] = j;
    if (count > 0)
        cells.cell[edge][open[Draw(random, count)]] = 0;
}

}  // namespace

void PerfectCells(MazeCells& cells, int (*random)())
{
    if (cells.blocks < Minblocks || cells.blocks > Maxblocks)
        return;
    const Layout l{cells.blocks, static_cast<int16_t>((cells.blocks - 1) / 2), cells.blocks % 2 == 0};
    for (int16_t i = 0; i < l.blocks; ++i)
        for (int16_t j = 0; j < l.blocks; ++j)
            cells.cell[i][j] = 1;
    for (int16_t r = 0; r < l.rooms; ++r)
        for (int16_t c = 0; c < l.rooms; ++c)
            OpenRoom(cells, l, Room{r, c});
    SpanningTree(cells, l, random);
    OpenBorder(cells, 0, 1, random);
    OpenBorder(cells, static_cast<int16_t>(l.blocks - 1), static_cast<int16_t>(l.blocks - 2), random);
}
