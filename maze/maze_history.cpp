/*
 * Keeps whole copies of the cells in two stacks. A change pushes the cells from before it, and
 * undo and redo share one routine that trades the current cells for the newest copy. A stroke
 * holds its starting cells aside until it ends.
 */
#include "maze/maze_history.h"

// A depth of 0 becomes 1, since Push on a full history needs an oldest step to pop.
MazeHistory::MazeHistory(size_t depth) : depth(depth > 0 ? depth : 1) {}

void MazeHistory::Push(const MazeCells& before)
{
    redo.clear();
    if (undo.size() == depth)
        undo.pop_front();
    undo.push_back(before);
}

bool MazeHistory::Record(const MazeCells& before, const MazeCells& after)
{
    if (after == before)
        return false;
    Push(before);
    return true;
}

void MazeHistory::BeginStroke(const MazeCells& before)
{
    if (stroking)
        return;
    stroking = true;
    strokeBefore = before;
}

void MazeHistory::EndStroke(const MazeCells& after)
{
    if (!stroking)
        return;
    stroking = false;
    Record(strokeBefore, after);
}

bool MazeHistory::Move(std::deque<MazeCells>* from, std::deque<MazeCells>* to, const MazeCells& current,
                       MazeCells* restore)
{
    // This can add a step and empty redo, so it must come before the test for an empty side.
    EndStroke(current);
    if (from->empty() || restore == nullptr)
        return false;
    to->push_back(current);  // first: `restore` may be `current` itself
    *restore = from->back();
    from->pop_back();
    return true;
}

// Redo holds no more than undo gave it, so neither side outgrows the depth.
bool MazeHistory::Undo(const MazeCells& current, MazeCells* restore) { return Move(&undo, &redo, current, restore); }

bool MazeHistory::Redo(const MazeCells& current, MazeCells* restore) { return Move(&redo, &undo, current, restore); }

void MazeHistory::SetCurrentUnmodified(const MazeCells& current) { unmodified = current; }

void MazeHistory::Clear()
{
    undo.clear();
    redo.clear();
    stroking = false;
}
