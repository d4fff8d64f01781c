/*
 * Offers the mazes that ended runs left in journals and opens the accepted ones in windows of
 * their own. The left files are parsed first, and those that cannot be read are named in one box;
 * one question then decides for all the readable mazes together. The journals held for this are
 * let go at the end, so a second call finds none and returns 0.
 */
#include "shell/maze_recovery.h"

#include "platform/host/readable_text.h"
#include "shell/maze_journal.h"
#include "shell/mdimaze.h"

#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

struct LeftMaze {
    std::string path;
    MazeJournalEntry entry;
};

// Why a left file is not a maze to offer, or empty when it is one (or is
// of a newer format, which a newer Vexo will offer).
std::string Complaint(const LeftJournal& journal, MazeJournalEntry* entry, bool* offered)
{
    *offered = false;
    if (journal.error != 0)
        return std::strerror(journal.error);
    // Tested before parsing, so an oversized file never reaches the parser.
    if (journal.bytes.size() > LeftJournals::LargestJournal)
        return "not a journal of Vexo's";
    switch (ParseMazeJournal(journal.bytes, entry)) {
    case MazeJournalStatus::Read:
        *offered = true;
        return "";
    case MazeJournalStatus::Newer:
        // Neither offered nor complained about: the file stays where it is without a word.
        return "";
    case MazeJournalStatus::Foreign:
        return "not a journal of Vexo's";
    case MazeJournalStatus::Damaged:
    default:
        return "damaged";
    }
}

std::vector<LeftMaze> ReadLeftMazes(HWND owner, const LeftJournals& left)
{
    std::vector<LeftMaze> mazes;
    std::string complaints;
    for (const LeftJournal& journal : left.Journals()) {
        LeftMaze maze{journal.path, {}};
        bool offered = false;
        const std::string complaint = Complaint(journal, &maze.entry, &offered);
        // The entry is filled in by Complaint and counts only when `offered` is set.
        if (offered)
            mazes.push_back(maze);
        else if (!complaint.empty())
            complaints += ReadableText(journal.path) + ": " + complaint + "\n";
    }
    if (!complaints.empty()) {
        const std::string text = "These journals of unsaved mazes cannot be read, and are left as they are:\n\n" +
                                 complaints;
        MessageBox(owner, text.c_str(), "Recover - Error", MB_ICONEXCLAMATION);
    }
    return mazes;
}

// One answer covers the whole list. Esc or closing the box gives Cancel, and a box that could not
// be shown returns 0, which the caller treats like Cancel: nothing is removed.
int AskAbout(HWND owner, const std::vector<LeftMaze>& mazes)
{
    std::string text = mazes.size() == 1 ? "Recover the unsaved changes to this maze, left when Vexo last ended?\n\n"
                                         : "Recover the unsaved changes to these mazes, left when Vexo last ended?\n\n";
    for (const LeftMaze& maze : mazes)
        text += "    " + ReadableText(maze.entry.name) + "\n";
    text += "\nYes opens each in a window of its own, No discards them, and Cancel keeps them for the next start.";
    return MessageBox(owner, text.c_str(), "Recover", MB_YESNOCANCEL | MB_ICONQUESTION);
}

// A window for the maze as its journal had it, or null.
TMyMDIChild* OpenLeftMaze(TMyMDIFrame& frame, const MazeJournalEntry& entry)
{
    // With nothrow a failed allocation gives null, which the caller takes as not opened, and the
    // left journal stays.
    TMyMDIChild* child = new (std::nothrow) TMyMDIChild(&frame, entry.cells.blocks);
    if (child == nullptr)
        return nullptr;
    child->maz.SetCells(entry.cells);
    child->maz.SetSnapshot(entry.snapshot);
    child->maz.SetSize(entry.blockSize);
    child->maz.SetSteps(static_cast<int16_t>(entry.steps));
    child->maz.SetName(entry.name.c_str());
    child->hasFile = entry.hasFile;
    child->TitleFromName();
    if (frame.GetApplication()->MakeWindow(child) == nullptr)
        return nullptr;
    // Compares the window with the cells its file held, not with the recovered ones, so the
    // recovered edits still count as unsaved.
    child->MarkSaved(entry.saved);
    return child;
}

}  // namespace

int OfferLeftMazes(TMyMDIFrame& frame, MazeJournals& journals)
{
    LeftJournals* left = journals.Left();
    if (left == nullptr)
        return 0;
    const std::vector<LeftMaze> mazes = ReadLeftMazes(frame.HWindow, *left);
    int opened = 0;
    if (!mazes.empty()) {
        const int answer = AskAbout(frame.HWindow, mazes);
        for (const LeftMaze& maze : mazes) {
            if (answer == IDYES) {
                // The old journal goes only once the new one holds the maze.
                TMyMDIChild* child = OpenLeftMaze(frame, maze.entry);
                // Adds 1 for each window that was opened, whether or not its new journal could be
                // written.
                opened += child != nullptr;
                // A maze that is its file's again needs no journal.
                if (child != nullptr && (child->KeepJournal() || !child->IsChanged()))
                    left->Remove(maze.path);
            } else if (answer == IDNO) {
                // Removes only files from the offered list; damaged, foreign and newer ones are
                // not in it and survive a No.
                left->Remove(maze.path);
            }
        }
    }
    // Comes before LetGoOfLeft, which destroys the object `left` points to.
    left->RemoveEmptySessions();
    journals.LetGoOfLeft();
    return opened;
}
