// Journals of the maze windows with unsaved changes, so that a Vexo that is
// killed loses no edit: after every message a window has handled, its maze
// as it then is goes to its journal, before the next input is taken.
#pragma once

#include "maze/maze_journal_text.h"
#include "platform/host/journal_folder.h"
#include "platform/winservices.h"

#include <memory>
#include <string>

class TWindow;
class TMyMDIChild;

// Where the run with windows keeps its journals: main sets it (to
// DefaultJournalRoot(), unless told to keep none); empty, as in the tests
// that do not set it, keeps none and offers none back.
void KeepMazeJournalsIn(const std::string& root);
const std::string& MazeJournalRoot();

// The program's journals: the folder, the journals that ended runs left,
// held until they have been offered, and the one complaint a run makes
// when it cannot write them.
class MazeJournals {
public:
    // Null when the run keeps no journals.
    static std::shared_ptr<MazeJournals> Start();

    explicit MazeJournals(const std::string& root);

    // A name for a new window's journal, never given before in this run.
    std::string NewName();
    // Writes a journal; the first failure of the run is told in a box that
    // `owner` owns, and editing goes on. True when written.
    bool Write(HWND owner, const std::string& name, const MazeJournalEntry& entry);
    void Remove(const std::string& name);

    JournalFolder& Folder() { return folder; }
    // The journals of ended runs, held from Start until LetGoOfLeft.
    LeftJournals* Left() { return left.get(); }
    void LetGoOfLeft() { left.reset(); }

private:
    JournalFolder folder;
    std::unique_ptr<LeftJournals> left;
    int names = 0;
    bool complained = false;
};

// One maze window's journal.
class MazeJournal {
public:
    // The journal of a window of `frame` (a TMyMDIFrame): from now on it is
    // kept if the frame keeps journals.
    void Attach(TWindow* frame);
    // After the window has handled a message: a changed maze goes to its
    // journal if it differs from what was last written there, and a maze
    // back as its file holds it takes its journal away. True when the
    // journal holds the maze as it is.
    bool Update(TMyMDIChild& window);
    // The user has chosen to close the window without saving: its journal
    // goes with the window. A window that goes any other way, as at the end
    // of a session, leaves its journal for the next start.
    void DiscardOnClose() { discard = true; }
    ~MazeJournal();

private:
    std::shared_ptr<MazeJournals> journals;
    std::string name;
    bool onDisk = false;     // a journal of this window is there
    bool tried = false;      // `last` was written, or its write failed
    bool holdsLast = false;  // the journal holds `last`
    bool discard = false;
    MazeJournalEntry last;
};
