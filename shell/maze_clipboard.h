// A maze window's Ctrl+C and Ctrl+V: the maze leaves as the picture of it
// the window shows and as its ".maz" text; it comes back from such a text,
// whoever put it on the clipboard.
#pragma once

#include "framework/twindow.h"
#include "maze/maze.h"
#include "shell/maze_editor.h"

// Puts the maze on the clipboard: its picture at the window's block size
// and pixel ratio of one (as --export makes it), with `way` over it when the
// window shows it, and its .maz text.
void CopyMazeToClipboard(TWindow& window, Maze& maze, const MazeWay* way = nullptr);

// Takes a maze from the clipboard's text into the window: its cells and
// blocks, as one step of the window's history. A text that is not a maze
// changes nothing and says why in a message box owned by the window.
void PasteMazeFromClipboard(TWindow& window, Maze& maze, MazeEditor& editor);
