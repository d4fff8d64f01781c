// A maze window's undo and redo: the cells before each change, the most
// recent steps only, so that the history of a long session stays bounded.
// It also knows the cells of the maze's file, and so whether the maze has
// changed since it was opened or saved, and gathers a stroke of several
// changes into one step.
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
    // A change made at once: a step if the cells differ; true if they do.
    bool Record(const MazeCells& before, const MazeCells& after);

    // A stroke: every change from its start to its end is one step. Starting
    // while one is under way goes on with that one.
    void BeginStroke(const MazeCells& before);
    // Ends the stroke under way, if any: a step if the cells now differ from
    // those at its start.
    void EndStroke(const MazeCells& after);
    bool IsStroking() const { return stroking; }

    // Gives in `restore` the cells to put back and keeps `current` so that
    // the step can be redone (undone); false when there is nothing to take
    // back (bring back), and `restore` is left alone. A stroke under way
    // ends first.
    bool Undo(const MazeCells& current, MazeCells* restore);
    bool Redo(const MazeCells& current, MazeCells* restore);

    bool CanUndo() const { return !undo.empty(); }
    bool CanRedo() const { return !redo.empty(); }
    size_t UndoSteps() const { return undo.size(); }
    size_t RedoSteps() const { return redo.size(); }

    // The cells now are those of the maze's file, as when it has just been
    // opened or saved.
    void SetCurrentUnmodified(const MazeCells& current);
    // Whether `current` differs from the cells last marked unmodified: by
    // their content, so that a change taken back by hand or by undo is no
    // change. Before any mark every maze is modified.
    bool IsModified(const MazeCells& current) const { return current != unmodified; }
    const MazeCells& UnmodifiedCells() const { return unmodified; }

    // Forgets every step and any stroke, as when a file is opened into the
    // window; the unmodified cells stay.
    void Clear();

private:
    bool Move(std::deque<MazeCells>* from, std::deque<MazeCells>* to, const MazeCells& current, MazeCells* restore);

    size_t depth;
    std::deque<MazeCells> undo;  // oldest first
    std::deque<MazeCells> redo;  // the next to redo last
    MazeCells unmodified{};
    bool stroking = false;
    MazeCells strokeBefore{};
};
