// A maze as the bytes of a ".maz" file, with no file: what the clipboard,
// standard input and standard output carry. The same rules and the same
// bytes as File > Open and File > Save.
#pragma once

#include "maze/maze.h"

#include <cstddef>
#include <string>

// Reads `size` bytes of ".maz" text into `cells`, which hold the maze as it
// was: the reader's rules for a file, NoSuchFile and Unreadable aside.
MazeReadResult ParseMaze(const char* data, size_t size, MazeCells* cells);

// Reads a maze from an open descriptor (standard input, a pipe) as far as
// its last cell, by the same rules; Unreadable when reading fails.
MazeReadResult ReadMaze(int descriptor, MazeCells* cells);

// The bytes File > Save writes for `cells`.
std::string FormatMaze(const MazeCells& cells);
