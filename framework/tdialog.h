// Modal dialogs made from the dialog templates among the resources.
#pragma once

#include "framework/twindow.h"
#include "resources/dialog_ids.h"

#include <string>

struct DirectoryEntries;

class TDialog {
public:
    TDialog(TWindow* AParent, int AResourceId);
    virtual ~TDialog();
    TDialog(const TDialog&) = delete;
    TDialog& operator=(const TDialog&) = delete;

    // Runs the dialog modally: the result it ended with (IDOK or IDCANCEL),
    // negative when it cannot run.
    virtual int Execute();

    TWindow* Parent;
    int ResourceId;
    int Status = 0;
    HWND HWindow = nullptr;  // while the dialog runs

protected:
    // Fills the controls once they exist. True leaves the focus to the first
    // control Tab reaches; false when the dialog has put it somewhere.
    virtual bool SetupWindow() { return true; }
    // A control's command; true when handled. OK and Cancel end the dialog.
    virtual bool Command(int id, WORD notification);
    virtual void Ok() { CloseDialog(IDOK); }
    virtual void Cancel() { CloseDialog(IDCANCEL); }
    void CloseDialog(int result);

    // A control's text as bytes.
    std::string ItemText(int id) const;

private:
    static BOOL DialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
};

// Asks for one line of text. The edit field takes at most ABufferSize - 1
// bytes and starts with the buffer's text, selected. OK copies the text into
// the buffer; Cancel leaves it untouched.
class TInputDialog : public TDialog {
public:
    TInputDialog(TWindow* AParent, LPCSTR ATitle, LPCSTR APrompt, LPSTR ABuffer, WORD ABufferSize);

    LPCSTR Title;
    LPCSTR Prompt;
    LPSTR Buffer;
    WORD BufferSize;

protected:
    bool SetupWindow() override;
    void Ok() override;
};

// Asks for a file (SD_FILEOPEN or SD_FILESAVE). AFilePath is a buffer of
// MAX_PATH bytes: it holds the starting name or pattern, and on OK the chosen
// file's full path. The directory shown is the one the user last moved to,
// which becomes the process's current directory.
class TFileDialog : public TDialog {
public:
    TFileDialog(TWindow* AParent, int AResourceId, LPSTR AFilePath);

    LPSTR FilePath;

protected:
    bool SetupWindow() override;
    bool Command(int id, WORD notification) override;
    void Ok() override;

private:
    void Fill();
    bool Enter(const std::string& directory);
    void Refresh();
    void FillFiles(const DirectoryEntries& entries);
    void FillDirectories(const DirectoryEntries& entries);
    void ShowInField(const std::string& text);
    void ShowNewDirectory();
    void Complain(const std::string& text);
    void DirectorySelected(bool open);
    void FileSelected(bool choose);
    std::string SelectedEntry(int listId) const;
    std::string Absolute(const std::string& path) const;

    std::string Pattern = "*";
    std::string Directory;  // absolute, as the file system names it
    bool Shown = false;     // filled and on the screen
};
