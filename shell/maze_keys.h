// The keys of a maze window. The arrows, Home and End (Ctrl+Home, Ctrl+End
// to the corners) move the keyboard cursor; Shift+arrows toggle each block
// the cursor enters, all of one press of Shift one step; Space toggles the
// block under the cursor, Enter grows the maze as the right button does;
// Ctrl+Z takes the last step back, Ctrl+Shift+Z and Ctrl+Y bring it back.
// Ctrl+C copies the maze, Ctrl+V pastes one (maze_clipboard.h). Ctrl+Plus
// (Ctrl+= and the keypad's plus too), Ctrl+Minus and Ctrl+wheel change the
// block size a step (maze_zoom.h), Ctrl+0 makes it 20 again, as Maze > Size
// would. Ctrl+Shift+R makes a perfect maze of the same size, one step, as
// Maze > Random makes a random one; S shows the way through, S again hides it
// (maze_way_view.h). Any other key does nothing here.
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
    // A turn of the wheel (WM_MOUSEWHEEL's wParam) with Ctrl held.
    void Wheel(int16_t turn);

private:
    void Zoom(int16_t size);
    void MoveCursor(WPARAM key, bool control, bool shift);
    void ToggleUnderCursor();
    void ReplaceWithPerfectMaze();

    TWindow& window;
    Maze& maze;
    MazeEditor& editor;
    int wheelTurn = 0;  // less than a notch, kept for the next turn
};
