// A maze window's Ctrl+P: the maze on paper through the desktop's printers.
#pragma once

#include "framework/twindow.h"
#include "maze/maze.h"
#include "maze/maze_way.h"

// Prints the maze, alone on its page, and with `way` (the way the window
// shows) a second page with the way on it, the solution key. A print that
// does not happen says why in a message box owned by the window, and the
// maze is left as it is.
void PrintMaze(TWindow& window, Maze& maze, const MazeWay* way);
