// One maze: its cells, the snapshot that Restore returns to, its file name,
// and the settings of the window that shows it.
#pragma once

#include "platform/winservices.h"

#include <cstddef>
#include <cstdint>

constexpr int16_t MaxSteps = 99;
constexpr int16_t Minsize = 4;
constexpr int16_t Minblocks = 10;
constexpr int16_t Maxblocks = 30;

constexpr COLORREF WallColor = RGB(125, 130, 125);

// What SaveMaze tells its caller. The maze itself never shows a message.
struct MazeSaveResult {
    bool saved;
    char reason[256];  // the system's words for the failure, empty on success
};

enum class MazeReadStatus : int16_t {
    Complete,    // every number was there
    NoSuchFile,  // nothing of that name: the maze is left blank under that name
    Unreadable,  // the file exists but could not be read
    Malformed,   // see `fault`
};

enum class MazeReadFault : int16_t {
    None,
    NoCount,          // the file does not begin with a number
    CountOutOfRange,  // the count is not 10 to 30; the cells were read with the old size
    EndedEarly,       // the data ran out before the last cell
    NotANumber,       // something other than a number stands where a cell must be
};

// What GetMaze tells its caller; the maze is changed exactly as the reading
// rules say whatever the outcome.
struct MazeReadResult {
    MazeReadStatus status;
    MazeReadFault fault;
    int32_t line;      // line of the file, from 1, where the fault stands; 0 if none
    int16_t row;       // the first cell that could not be read, or -1
    int16_t column;
    int32_t count;     // the count as read, for CountOutOfRange
    char reason[256];  // the system's words for NoSuchFile and Unreadable
    char countText[24] = {};  // the count as written in the file, for CountOutOfRange
};

// The cells of a maze with its number of blocks per side: what an edit
// changes, what undo puts back, and what tells an edited maze from the one
// last opened or saved. All the cells are kept, so that putting them back is
// exact; two compare equal when their blocks and the square of cells they
// use are equal.
struct MazeCells {
    int16_t blocks;
    int16_t cell[Maxblocks][Maxblocks];
};

// The side of the square of cells a maze uses: its blocks, within the grid
// even where a file said otherwise.
inline int16_t SideOf(const MazeCells& cells)
{
    return cells.blocks < 0 ? 0 : cells.blocks > Maxblocks ? Maxblocks : cells.blocks;
}

bool operator==(const MazeCells& a, const MazeCells& b);
inline bool operator!=(const MazeCells& a, const MazeCells& b) { return !(a == b); }

class Maze {
public:
    Maze();

    void DrawMaze(HDC DC);
    void ClickMaze(POINT pt, HDC DC);

    int32_t GetSteps();
    int16_t SetSteps(int16_t num);
    void SetSize(int16_t w, int16_t h);
    void SetSize(int16_t x);
    int16_t GetSize();
    int16_t GetBlocks();
    int16_t SetBlocks(int16_t b);
    void Restore();

    int16_t NewMaze(int16_t size);
    void RandMaze();
    // A perfect maze at the maze's size, drawn from std::rand as RandMaze
    // draws, and the snapshot as RandMaze sets it.
    void PerfectMaze();
    void DoMazeIter(HDC DC);
    void OldMaze();

    MazeSaveResult SaveMaze(const char* filename);
    MazeReadResult GetMaze(const char* filename);

    char* GetName();
    void SetName(const char* filename);
    int16_t GetBlockNum(POINT pt);

    MazeCells Cells() const;
    // Puts back cells taken by Cells(): the snapshot, settings and name stay.
    void SetCells(const MazeCells& cells);
    // The snapshot that Restore returns to, and setting it, of the maze's
    // own number of blocks.
    MazeCells SnapshotCells() const;
    void SetSnapshot(const MazeCells& cells);

private:
    char name[MAX_PATH];
    int16_t blocks;
    int32_t steps;
    int16_t width;
    int16_t height;
    int16_t grid[Maxblocks][Maxblocks];
    int16_t savegrid[Maxblocks][Maxblocks];
};

void Fillit(HDC DC, int16_t i, int16_t j, int16_t width, int16_t height);

// A sentence for the user that says what a read or save outcome means for
// `filename`, into `out` (always NUL-terminated).
void DescribeReadResult(const MazeReadResult& result, const char* filename, char* out, size_t outSize);
void DescribeSaveResult(const MazeSaveResult& result, const char* filename, char* out, size_t outSize);
