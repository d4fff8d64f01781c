// A maze window's undo and redo: the cells before each change, the most
// recent steps only, so that the history of a long session stays bounded.
#pragma once

#include "maze/maze.h"

#include <cstddef>
#include <deque>

class MazeHistory {
public:
    static constexpr size_t DefaultDepth = 1000;

    explicit MazeHistory(size_t depth = DefaultDepth);

    // The cells as they are before a change: the step that undo takes back.
    // What was undone can no longer be redone; the oldest step goes when the
    // history is full.
    void Push(const MazeCells& before);

    // Gives in `restore` the cells to put back and keeps `current` so that
    // the step can be redone (undone); false when there is nothing to take
    // back (bring back), and `restore` is left alone.
    bool Undo(const MazeCells& current, MazeCells* restore);
    bool Redo(const MazeCells& current, MazeCells* restore);

    bool CanUndo() const { return !undo.empty(); }
    bool CanRedo() const { return !redo.empty(); }
    size_t UndoSteps() const { return undo.size(); }
    size_t RedoSteps() const { return redo.size(); }

    // Forgets every step, as when a file is opened into the window.
    void Clear();

private:
    static bool Move(std::deque<MazeCells>* from, std::deque<MazeCells>* to, const MazeCells& current,
                     MazeCells* restore);

    size_t depth;
    std::deque<MazeCells> undo;  // oldest first
    std::deque<MazeCells> redo;  // the next to redo last
};
