// The keys of a maze window. The arrows, Home and End (Ctrl+Home, Ctrl+End
// to the corners) move the keyboard cursor; Shift+arrows toggle each block
// the cursor enters, all of one press of Shift one step; Space toggles the
// block under the cursor, Enter grows the maze as the right button does;
// Ctrl+Z takes the last step back, Ctrl+Shift+Z and Ctrl+Y bring it back.
// Any other key does nothing here.
#pragma once

#include "framework/twindow.h"
#include "maze/maze.h"
#include "shell/maze_editor.h"

class MazeKeys {
public:
    MazeKeys(TWindow& window, Maze& maze, MazeEditor& editor);

    // A key pressed or released in the window: the virtual key, and the
    // message's flags (bit 30: the key was down already, a repeat).
    void KeyDown(WPARAM key, LPARAM flags);
    void KeyUp(WPARAM key);

private:
    void MoveCursor(WPARAM key, bool control, bool shift);
    void ToggleUnderCursor();

    TWindow& window;
    Maze& maze;
    MazeEditor& editor;
};
