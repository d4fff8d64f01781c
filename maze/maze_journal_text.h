// A maze window's journal as text: what brings an unsaved maze back in a
// window like the one it was in. The first line names the format and its
// version; the cells are written as a .maz file writes them.
#pragma once

#include "maze/maze.h"

#include <cstdint>
#include <string>

struct MazeJournalEntry {
    std::string name;      // the maze's name, the window's caption
    bool hasFile = false;  // whether the name is that of a file it was opened from or saved to
    int16_t blockSize = 20;
    int32_t steps = 1;
    MazeCells cells{};     // as they are, with every edit
    MazeCells saved{};     // as they were when last opened or saved: no change when the cells are these
    MazeCells snapshot{};  // what Maze > Restore puts back
};

bool operator==(const MazeJournalEntry& a, const MazeJournalEntry& b);
inline bool operator!=(const MazeJournalEntry& a, const MazeJournalEntry& b) { return !(a == b); }

enum class MazeJournalStatus {
    Read,
    Foreign,  // not a journal of Vexo's
    Damaged,  // a journal of Vexo's whose text is cut short or wrong
    Newer,    // a journal of a format newer than this Vexo knows
};

constexpr int MazeJournalVersion = 1;

std::string FormatMazeJournal(const MazeJournalEntry& entry);
// `entry` is filled only when the status is Read.
MazeJournalStatus ParseMazeJournal(const std::string& text, MazeJournalEntry* entry);
