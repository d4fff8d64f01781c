// The Maze object: its settings and cells, the built-in, blank and random
// mazes, growth painted pass by pass, and files read and saved, with the
// messages that say how that went. The rules are its neighbours': growth in
// maze_rules.cpp, painting in maze_paint.cpp, the file format in mazefile.cpp.
#include "maze/maze.h"

#include "maze/maze_bytes.h"
#include "maze/maze_paint.h"
#include "maze/maze_perfect.h"
#include "maze/maze_rules.h"
#include "maze/mazefile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The built-in maze, row 0 at the top.
constexpr int16_t OldMazeCells[10][10] = {
    {1, 0, 1, 1, 1, 1, 1, 1, 1, 1},
    {1, 0, 1, 0, 0, 0, 0, 0, 0, 1},
    {1, 0, 1, 0, 1, 1, 1, 0, 1, 1},
    {1, 0, 0, 0, 1, 0, 0, 0, 0, 1},
    {1, 1, 1, 0, 1, 0, 1, 1, 0, 1},
    {1, 0, 1, 0, 1, 0, 0, 1, 0, 1},
    {1, 0, 1, 1, 1, 1, 0, 1, 1, 1},
    {1, 0, 0, 0, 0, 1, 0, 0, 0, 1},
    {1, 0, 1, 1, 0, 0, 0, 1, 0, 1},
    {1, 1, 1, 1, 0, 1, 1, 1, 1, 1},
};

// Being an array type, a Grid passed by reference keeps its full size, so sizeof in CellsOf covers
// every row and not just a pointer.
typedef int16_t Grid[Maxblocks][Maxblocks];

// The maze's square of `cells` into `grid`; the cells beyond it are kept.
void SetSquare(const MazeCells& cells, Grid& grid)
{
    // The bounds are cells.blocks, so a 10-block maze writes rows and columns 0 to 9 and leaves
    // the rest of the grid as it was.
    for (int16_t i = 0; i < cells.blocks; ++i)
        for (int16_t j = 0; j < cells.blocks; ++j)
            grid[i][j] = cells.cell[i][j];
}

// Copies the whole array, also the cells outside the current square, so a copy whose count is
// raised later already holds the grid's values there. GetMaze relies on this when a file brings a
// larger count.
MazeCells CellsOf(int16_t blocks, const Grid& grid)
{
    MazeCells cells;
    cells.blocks = blocks;
    std::memcpy(cells.cell, grid, sizeof grid);
    return cells;
}

}  // namespace

// The initialisers zero everything, and then the setters bring in the starting values. ClickMaze
// and GetBlockNum divide by width and height, so SetSize has to run before either is used.
Maze::Maze() : name{}, blocks(0), steps(0), width(0), height(0), grid{}, savegrid{}
{
    SetSize(20);
    SetSteps(1);
    SetBlocks(10);
    SetName("oldmaze.maz");
    OldMaze();
}

// ---- Display ---------------------------------------------------------------

void Maze::DrawMaze(HDC DC) { PaintMazeCells(DC, Cells(), width, height); }

// The maze takes points with the row in x and the column in y.
void Maze::ClickMaze(POINT pt, HDC DC)
{
    // Whole-number division turns pixels into a block: with blocks 20 pixels a side, x = 45 gives
    // row 2 and y = 70 gives column 3.
    const int16_t i = static_cast<int16_t>(pt.x / width);
    const int16_t j = static_cast<int16_t>(pt.y / height);
    MazeCells cells = Cells();
    // The toggle is tried on the copy, so a refusal leaves both the grid and the picture as they
    // were.
    if (!ToggleCell(cells, i, j))
        return;
    // Only the one cell goes back. savegrid is left alone, so the snapshot still holds the cell as
    // it was before the click.
    grid[i][j] = cells.cell[i][j];
    PaintBlock(DC, cells, MazeCell{i, j}, width, height);
}

// Packs row and column into one number, distinct for columns 0 to 30. With blocks 20 pixels a
// side, the point (45, 70) is row 2, column 3 and gives 2 * 31 + 3 = 65.
int16_t Maze::GetBlockNum(POINT pt)
{
    return static_cast<int16_t>((pt.x / width) * 31 + pt.y / height);
}

// ---- Settings --------------------------------------------------------------

int32_t Maze::GetSteps() { return steps; }

// Returns 0 when the number is taken and 1 when it is refused, the reverse of SetBlocks. A refused
// number leaves steps unchanged.
int16_t Maze::SetSteps(int16_t num)
{
    if (num < 1 || num > MaxSteps)
        return 1;
    steps = num;
    return 0;
}

// Sizes that are too small are raised to Minsize and not refused, so there is no failure to
// report.
void Maze::SetSize(int16_t w, int16_t h)
{
    width = w < Minsize ? Minsize : w;
    height = h < Minsize ? Minsize : h;
}

void Maze::SetSize(int16_t x) { SetSize(x, x); }

// Tells the width alone, which is also the height only if both were set alike.
int16_t Maze::GetSize() { return width; }

int16_t Maze::GetBlocks() { return blocks; }

// Changes the count and no cells: after a larger count, the added rows and columns show whatever
// the grid held there. Returns 1 when taken, 0 when out of range.
int16_t Maze::SetBlocks(int16_t b)
{
    if (b < Minblocks || b > Maxblocks)
        return 0;
    blocks = b;
    return 1;
}

// Hands out the buffer itself, so the text behind the pointer changes with the next SetName.
char* Maze::GetName() { return name; }

void Maze::SetName(const char* filename)
{
    // The name may be given from this very buffer (GetMaze(GetName())).
    const char* text = filename != nullptr ? filename : "";
    // One byte is held back for the terminator, and a longer name is cut to fit.
    const size_t length = strnlen(text, sizeof name - 1);
    // The source may overlap the target, which memmove allows and memcpy does not. The terminator
    // is written after the move, since before it could overwrite a character still to be copied.
    std::memmove(name, text, length);
    name[length] = '\0';
}

// Works from the present cells and the snapshot together, and writes the outcome to grid only.
// savegrid stays, so a later Restore starts from the same snapshot.
void Maze::Restore()
{
    MazeCells cells = Cells();
    RestoreCells(cells, CellsOf(blocks, savegrid));
    SetSquare(cells, grid);
}

// ---- Cells as a value -----------------------------------------------------

bool operator==(const MazeCells& a, const MazeCells& b)
{
    if (a.blocks != b.blocks)
        return false;
    // Only the square in use counts. Rows are compared one at a time because each is stored
    // Maxblocks wide: with 10 blocks, 20 bytes of a row are compared and its tail is ignored.
    const int16_t n = SideOf(a);
    for (int16_t i = 0; i < n; ++i)
        if (std::memcmp(a.cell[i], b.cell[i], sizeof a.cell[i][0] * static_cast<size_t>(n)) != 0)
            return false;
    return true;
}

// The result is a copy, so changes to it reach the maze only when written back.
MazeCells Maze::Cells() const { return CellsOf(blocks, grid); }

void Maze::SetCells(const MazeCells& cells)
{
    // A count out of range leaves the maze wholly as it was, since this check comes before the
    // copy.
    if (!SetBlocks(cells.blocks))
        return;
    std::memcpy(grid, cells.cell, sizeof grid);
}

// savegrid has no count of its own, so the snapshot is given the present number of blocks, even if
// that changed since it was taken.
MazeCells Maze::SnapshotCells() const { return CellsOf(blocks, savegrid); }

// The count in cells is not used here; the maze keeps its own.
void Maze::SetSnapshot(const MazeCells& cells) { std::memcpy(savegrid, cells.cell, sizeof savegrid); }

// ---- Generation ------------------------------------------------------------

void Maze::OldMaze()
{
    SetBlocks(10);
    for (int16_t i = 0; i < 10; ++i)
        for (int16_t j = 0; j < 10; ++j)
            grid[i][j] = OldMazeCells[i][j];
    for (int16_t i = 0; i < blocks; ++i)
        for (int16_t j = 0; j < blocks; ++j)
            savegrid[i][j] = grid[i][j];
}

int16_t Maze::NewMaze(int16_t size)
{
    // The size is checked before any cell is touched, so a refused size returns 0 with the old
    // maze intact.
    if (!SetBlocks(size))
        return 0;
    const MazeCells blank = BlankCells(size);
    SetSquare(blank, grid);
    SetSquare(blank, savegrid);
    return 1;
}

void Maze::RandMaze()
{
    // Starts from the present cells to keep the number of blocks. The numbers come from std::rand,
    // so their sequence depends on the program's srand seed.
    MazeCells cells = Cells();
    RandomizeCells(cells, std::rand);
    SetSquare(cells, grid);
    SetSquare(cells, savegrid);
}

void Maze::PerfectMaze()
{
    MazeCells cells = Cells();
    PerfectCells(cells, std::rand);
    SetSquare(cells, grid);
    SetSquare(cells, savegrid);
}

// ---- Growth ----------------------------------------------------------------

// Each pass's walls are painted as the pass sets them.
void Maze::DoMazeIter(HDC DC)
{
    // All passes work on this one copy, each on what the last one left, and grid receives the end
    // result once, after the loop. savegrid is not updated, so the snapshot from before the growth
    // survives.
    MazeCells cells = Cells();
    for (int32_t pass = 0; pass < GetSteps(); ++pass) {
        const ClosedCells closed = GrowOnce(cells);
        PaintWalls(DC, closed, width, height);
        // A pass that closes nothing ends the run early: with steps at 50 and nothing closed in
        // the fourth pass, four passes are run.
        if (closed.count == 0)
            break;
    }
    SetSquare(cells, grid);
}

// ---- Files -----------------------------------------------------------------

MazeSaveResult Maze::SaveMaze(const char* filename)
{
    const MazeCells cells = Cells();
    const std::string text = FormatMaze(cells);
    // The snapshot moves up to the present cells whether or not the write below succeeds.
    SetSquare(cells, savegrid);

    MazeSaveResult result{};
    result.saved = ReplaceFileContents(filename, text.data(), text.size(), result.reason, sizeof result.reason) != FALSE;
    if (result.saved)
        result.reason[0] = '\0';
    return result;
}

MazeReadResult Maze::GetMaze(const char* filename)
{
    MazeFileReader reader(filename);
    // The reader fills in a copy of the present maze, so a cell it cannot read keeps its old
    // value.
    MazeCells cells = Cells();
    MazeReadResult result = ReadMazeCells(reader, &cells);
    // Set without a range check, because ReadMazeCells replaces the count only with one it has
    // found in range.
    blocks = cells.blocks;
    SetSquare(cells, grid);
    SetSquare(cells, savegrid);

    // A file that cannot be read looks to the parser like one that ended, so its verdict is
    // replaced here by the system's error.
    if (reader.Error() != 0) {
        const bool missing = !reader.Opened() && reader.Error() == ENOENT;
        result = MazeReadResult{missing ? MazeReadStatus::NoSuchFile : MazeReadStatus::Unreadable,
                                MazeReadFault::None, 0, -1, -1, 0, "", ""};
        // The reader's own words come first, as the text for EINVAL would not tell that the path
        // is, say, a FIFO.
        const char* why = reader.NotRegular() != nullptr ? reader.NotRegular() : std::strerror(reader.Error());
        std::snprintf(result.reason, sizeof result.reason, "%s", why);
    }
    // The name is taken over even when the read failed.
    SetName(filename);
    return result;
}

// ---- What happened, in words -----------------------------------------------

namespace {

// "reason" with its first letter as the system gives it and no final stop,
// so that a sentence can end it.
const char* Reason(const char* reason) { return reason[0] != '\0' ? reason : "unknown error"; }

// Gives the full stop still needed after text: none for "Failed.", one for "Is a directory" or for
// empty text.
const char* Stop(const char* text)
{
    const size_t n = std::strlen(text);
    return n > 0 && text[n - 1] == '.' ? "" : ".";
}

}  // namespace

// Rows and columns are told counting from 1, as a person counts them in the file.
void DescribeReadResult(const MazeReadResult& result, const char* filename, char* out, size_t outSize)
{
    if (out == nullptr || outSize == 0)
        return;
    const char* file = filename != nullptr ? filename : "";
    const char* why = Reason(result.reason);
    switch (result.status) {
    case MazeReadStatus::Complete:
        std::snprintf(out, outSize, "Read %s.", file);
        return;
    case MazeReadStatus::NoSuchFile:
        std::snprintf(out, outSize, "Could not open %s: %s%s", file, why, Stop(why));
        return;
    case MazeReadStatus::Unreadable:
        std::snprintf(out, outSize, "Could not read %s: %s%s", file, why, Stop(why));
        return;
    case MazeReadStatus::Malformed:
        break;
    }
    switch (result.fault) {
    case MazeReadFault::NoCount:
        std::snprintf(out, outSize, "%s is not a maze file: it does not begin with the number of blocks.", file);
        return;
    case MazeReadFault::CountOutOfRange: {
        // A number too large for the reader wraps: say what was written and what it became.
        char asRead[16];
        std::snprintf(asRead, sizeof asRead, "%d", static_cast<int>(result.count));
        // Compares spelling, not value: "65540" wraps to 4 and is told as "65540 (read as 4)", and
        // "0x5" is likewise told with its reading, 5. A plain "5" is told once.
        const bool differs = result.countText[0] != '\0' && std::strcmp(result.countText, asRead) != 0;
        if (differs)
            std::snprintf(out, outSize, "%s is not a maze file: line %d gives %s blocks per side (read as %s), not %d to %d.",
                          file, static_cast<int>(result.line), result.countText, asRead, Minblocks, Maxblocks);
        else
            std::snprintf(out, outSize, "%s is not a maze file: line %d gives %s blocks per side, not %d to %d.", file,
                          static_cast<int>(result.line), asRead, Minblocks, Maxblocks);
        return;
    }
    case MazeReadFault::EndedEarly:
        std::snprintf(out, outSize, "%s is not a maze file: it ends before row %d, column %d.", file,
                      static_cast<int>(result.row) + 1, static_cast<int>(result.column) + 1);
        return;
    case MazeReadFault::NotANumber:
        std::snprintf(out, outSize, "%s is not a maze file: line %d, row %d, column %d is not a number.", file,
                      static_cast<int>(result.line), static_cast<int>(result.row) + 1,
                      static_cast<int>(result.column) + 1);
        return;
    case MazeReadFault::None:
        std::snprintf(out, outSize, "%s is not a maze file.", file);
        return;
    }
}

void DescribeSaveResult(const MazeSaveResult& result, const char* filename, char* out, size_t outSize)
{
    if (out == nullptr || outSize == 0)
        return;
    const char* file = filename != nullptr ? filename : "";
    if (result.saved) {
        std::snprintf(out, outSize, "Saved %s.", file);
        return;
    }
    const char* why = Reason(result.reason);
    std::snprintf(out, outSize, "Could not save %s: %s%s", file, why, Stop(why));
}
