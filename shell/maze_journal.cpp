/*
 * Mirrors a window's unsaved maze into a journal on disk and takes the journal away once the maze
 * counts as unchanged again. The windows of a frame share its MazeJournals, which hands out names,
 * writes the entries and complains once if that fails; a window without one keeps no journal.
 * Update compares a fresh entry with the last one tried, so a message that altered nothing costs
 * no write.
 */
#include "shell/maze_journal.h"

#include "shell/mdimaze.h"

#include <string>

namespace {

// Built on first use, so the root can be set or read at any point of start-up.
std::string& Root()
{
    static std::string root;
    return root;
}

MazeJournalEntry EntryOf(TMyMDIChild& window)
{
    MazeJournalEntry entry;
    entry.name = window.maz.GetName();
    entry.hasFile = window.hasFile;
    entry.blockSize = window.maz.GetSize();
    entry.steps = window.maz.GetSteps();
    entry.cells = window.maz.Cells();
    // Kept beside the current cells so that a recovered window can again tell changed from
    // unchanged.
    entry.saved = window.History().UnmodifiedCells();
    entry.snapshot = window.maz.SnapshotCells();
    return entry;
}

}  // namespace

void KeepMazeJournalsIn(const std::string& root) { Root() = root; }

const std::string& MazeJournalRoot() { return Root(); }

// ---- The program's journals ------------------------------------------------

std::shared_ptr<MazeJournals> MazeJournals::Start()
{
    if (MazeJournalRoot().empty())
        return nullptr;
    return std::make_shared<MazeJournals>(MazeJournalRoot());
}

MazeJournals::MazeJournals(const std::string& root) : folder(root), left(std::make_unique<LeftJournals>(root)) {}

std::string MazeJournals::NewName() { return "maze-" + std::to_string(++names); }

bool MazeJournals::Write(HWND owner, const std::string& name, const MazeJournalEntry& entry)
{
    std::string reason;
    if (folder.Write(name, FormatMazeJournal(entry), &reason))
        return true;
    if (!complained) {
        complained = true;  // before the box, whose loop may bring more edits
        const std::string text = "Unsaved changes cannot be kept in " + reason +
                                 ".\n\nEditing goes on, but if Vexo is ended without saving, the changes are lost.";
        MessageBox(owner, text.c_str(), "Journal - Error", MB_ICONEXCLAMATION);
    }
    return false;
}

void MazeJournals::Remove(const std::string& name) { folder.Remove(name); }

// ---- One window's journal --------------------------------------------------

void MazeJournal::Attach(TWindow* frame)
{
    if (auto* owner = dynamic_cast<TMyMDIFrame*>(frame))
        journals = owner->Journals();
}

bool MazeJournal::Update(TMyMDIChild& window)
{
    if (!journals)
        return false;
    if (!window.IsChanged()) {
        if (onDisk)
            journals->Remove(name);
        onDisk = tried = holdsLast = false;
        return false;
    }
    MazeJournalEntry entry = EntryOf(window);
    // A write that failed is not tried again until the entry differs; otherwise each message would
    // repeat it.
    if (tried && entry == last)
        return holdsLast;
    last = std::move(entry);
    tried = true;
    // A further change cancels an earlier choice to discard, so the destructor leaves the journal
    // for the next start.
    discard = false;
    if (name.empty())
        name = journals->NewName();
    holdsLast = journals->Write(window.HWindow, name, last);
    // Stays true when a later write fails, so that a journal written earlier is still removed once
    // the maze is unchanged.
    onDisk = onDisk || holdsLast;
    return holdsLast;
}

MazeJournal::~MazeJournal()
{
    if (journals && onDisk && discard)
        journals->Remove(name);
}
