// A maze window's Ctrl+P: the maze on paper through the desktop's printers.
#pragma once

#include "framework/twindow.h"
#include "maze/maze.h"

// Prints the maze, alone on its page; a print that does not happen says
// why in a message box owned by the window, and the maze is left as it is.
void PrintMaze(TWindow& window, Maze& maze);
