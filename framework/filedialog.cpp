// The file dialog: a name field, the directory shown, the files there that
// match the pattern (open template only) and the directories to move to.
// Moving to a directory makes it the process's current one; nothing else
// does. Names are the file system's bytes throughout.
#include "framework/directory_listing.h"
#include "framework/tapplication.h"
#include "framework/tdialog.h"
#include "platform/dialogs.h"
#include "resources/resources.h"

#include <unistd.h>

#include <cstring>

namespace {

// The current directory's name when last seen, for when it has been removed
// from under the process and the system no longer knows it.
std::string& LastCurrentDirectory()
{
    static std::string directory;
    return directory;
}

// The directory to start in: the current one, or, when it is gone, where it
// was. Showing one that is gone brings the user word of it and the nearest
// one still there.
std::string StartingDirectory()
{
    std::string current = CurrentDirectory();
    if (!current.empty()) {
        LastCurrentDirectory() = current;
        return current;
    }
    std::string former = FormerCurrentDirectory();
    if (!former.empty())
        return former;
    return LastCurrentDirectory().empty() ? "/" : LastCurrentDirectory();
}

std::string Bracketed(const std::string& name) { return "[" + name + "]"; }

}  // namespace

TFileDialog::TFileDialog(TWindow* AParent, int AResourceId, LPSTR AFilePath)
    : TDialog(AParent, AResourceId), FilePath(AFilePath)
{
    if (!FilePath)
        Status = EM_INVALIDWINDOW;
}

bool TFileDialog::SetupWindow()
{
    Shown = false;
    Fill();
    Shown = true;
    return true;
}

// The starting name may carry a directory, which is then the one shown; a
// pattern in it becomes the listing's pattern.
void TFileDialog::Fill()
{
    if (ListBoxGetCount(HWindow, ID_DLIST) == LB_ERR) {
        CloseDialog(EM_INVALIDWINDOW);
        return;
    }
    LimitDlgItemText(HWindow, ID_FNAME, MAX_PATH - 1);
    const std::string start(FilePath, strnlen(FilePath, MAX_PATH - 1));
    Directory = StartingDirectory();
    if (start.empty()) {
        Refresh();
        ShowInField({});
        return;
    }
    const std::string full = Absolute(start);
    if (IsDirectory(full) && Enter(full)) {
        ShowInField(Pattern);
        return;
    }
    const std::string leaf = LeafOf(start);
    Pattern = HasWildcards(leaf) ? leaf : PatternFor(leaf);
    const std::string directory = DirectoryPartOf(full);
    // A bare name stays in the directory shown: no move the user did not ask for.
    const bool entered = start.find('/') != std::string::npos && !HasWildcards(directory) && Enter(directory);
    if (!entered)
        Refresh();
    ShowInField(entered ? leaf : start);
}

bool TFileDialog::Command(int id, WORD notification)
{
    switch (id) {
    case ID_FNAME:
        if (notification == EN_CHANGE)
            EnableDlgItem(HWindow, IDOK, !ItemText(ID_FNAME).empty());
        return true;
    case ID_DLIST:
        DirectorySelected(notification == LBN_DBLCLK);
        return true;
    case ID_FLIST:
        FileSelected(notification == LBN_DBLCLK);
        return true;
    default:
        return TDialog::Command(id, notification);
    }
}

std::string TFileDialog::Absolute(const std::string& path) const
{
    if (!path.empty() && path[0] == '/')
        return path;
    return (Directory == "/" ? Directory : Directory + "/") + path;
}

// The user's choice of directory: the file system resolves the path, and it
// becomes the current directory.
bool TFileDialog::Enter(const std::string& directory)
{
    const std::string path = Absolute(directory);
    if (!IsDirectory(path) || chdir(path.c_str()) != 0)
        return false;
    const std::string current = CurrentDirectory();
    Directory = current.empty() ? path : current;
    LastCurrentDirectory() = Directory;
    Refresh();
    return true;
}

// A directory shown that has gone since is not left behind silently: the
// nearest one still there is shown instead, and the current directory stays
// as it was.
void TFileDialog::Refresh()
{
    if (!IsDirectory(Directory)) {
        const std::string gone = Directory;
        Directory = NearestExistingDirectory(gone);
        Complain("The folder " + gone + " no longer exists. Showing " + Directory + ", the nearest folder that does.");
    }
    SetDlgItemPath(HWindow, ID_PATH, Directory.c_str());
    DirectoryEntries entries;
    ListDirectory(Directory, &entries);
    FillFiles(entries);
    FillDirectories(entries);
}

void TFileDialog::FillFiles(const DirectoryEntries& entries)
{
    if (ListBoxGetCount(HWindow, ID_FLIST) == LB_ERR)
        return;
    ListBoxReset(HWindow, ID_FLIST);
    for (const std::string& name : entries.files) {
        if (MatchesPattern(Pattern, name))
            ListBoxAddString(HWindow, ID_FLIST, name.c_str());
    }
}

// "[..]" for the parent, the subdirectories, and "[/]", the root, where
// another system would list its drives.
void TFileDialog::FillDirectories(const DirectoryEntries& entries)
{
    ListBoxReset(HWindow, ID_DLIST);
    if (Directory != "/")
        ListBoxAddString(HWindow, ID_DLIST, "[..]");
    for (const std::string& name : entries.directories)
        ListBoxAddString(HWindow, ID_DLIST, Bracketed(name).c_str());
    ListBoxAddString(HWindow, ID_DLIST, "[/]");
}

void TFileDialog::ShowInField(const std::string& text)
{
    SetDlgItemText(HWindow, ID_FNAME, text.c_str());
    EnableDlgItem(HWindow, IDOK, !text.empty());
    SelectDlgItemText(HWindow, ID_FNAME);
}

std::string TFileDialog::SelectedEntry(int listId) const
{
    const int index = ListBoxGetCurSel(HWindow, listId);
    const int length = ListBoxGetTextLength(HWindow, listId, index);
    if (index == LB_ERR || length == LB_ERR)
        return {};
    std::string text(static_cast<size_t>(length) + 1, '\0');
    text.resize(static_cast<size_t>(ListBoxGetText(HWindow, listId, index, text.data(), length + 1)));
    return text;
}

void TFileDialog::DirectorySelected(bool open)
{
    const std::string entry = SelectedEntry(ID_DLIST);
    if (entry.size() < 3)
        return;
    const std::string name = entry.substr(1, entry.size() - 2);
    if (open) {
        if (Enter(name))
            ShowInField(Pattern);
        return;
    }
    ShowInField(name == "/" ? "/" + Pattern : name + "/" + Pattern);
}

void TFileDialog::FileSelected(bool choose)
{
    const std::string name = SelectedEntry(ID_FLIST);
    if (name.empty())
        return;
    ShowInField(name);
    if (choose)
        Ok();
}

// A directory or a pattern changes the listing; anything else is the name of
// the file chosen, whether it exists or not.
void TFileDialog::Ok()
{
    const std::string text = ItemText(ID_FNAME);
    if (text.empty())
        return;
    const std::string full = Absolute(text);
    if (IsDirectory(full)) {
        if (Enter(full))
            ShowNewDirectory();
        else
            Complain("Cannot open the directory " + full + ".");
        return;
    }
    const bool directoryOnly = text.back() == '/';
    if (directoryOnly || HasWildcards(LeafOf(full))) {
        const std::string directory = directoryOnly ? full : DirectoryPartOf(full);
        const std::string previousPattern = Pattern;
        if (!directoryOnly)
            Pattern = LeafOf(full);
        if (HasWildcards(directory) || !Enter(directory)) {
            Pattern = previousPattern;
            Complain("Cannot open the directory " + directory + ".");
            return;
        }
        ShowNewDirectory();
        return;
    }
    const std::string path = ResolvedPath(full);
    if (path.size() > static_cast<size_t>(MAX_PATH - 1)) {
        Complain("The name " + path + " is too long.");
        return;
    }
    std::memcpy(FilePath, path.c_str(), path.size() + 1);
    CloseDialog(IDOK);
}

// After OK moved to another directory the keyboard goes back to the name,
// wherever it was: the next step is a name or a pattern.
void TFileDialog::ShowNewDirectory()
{
    ShowInField(Pattern);
    SetDlgItemFocus(HWindow, ID_FNAME);
    SelectDlgItemText(HWindow, ID_FNAME);
}

void TFileDialog::Complain(const std::string& text)
{
    const DialogResource* dialogTemplate = FindDialogResource(static_cast<uint16_t>(ResourceId));
    // While the dialog is being filled it is not on the screen yet: the box
    // goes over the window the dialog belongs to.
    const HWND owner = Shown || !Parent ? HWindow : Parent->HWindow;
    MessageBox(owner, text.c_str(), dialogTemplate && dialogTemplate->caption ? dialogTemplate->caption : "",
               MB_ICONEXCLAMATION);  // and OK, which is MB_OK (0)
    SetDlgItemFocus(HWindow, ID_FNAME);
    SelectDlgItemText(HWindow, ID_FNAME);
}
