// Modal dialogs laid out from the dialog templates among the resources.
#pragma once

#include "framework/twindow.h"

constexpr int SD_FILEOPEN = 32512;
constexpr int SD_FILESAVE = 32513;
constexpr int SD_INPUTDIALOG = 32514;

class TDialog {
public:
    TDialog(TWindow* AParent, int AResourceId);
    virtual ~TDialog();
    TDialog(const TDialog&) = delete;
    TDialog& operator=(const TDialog&) = delete;

    // Runs the dialog modally: IDOK or IDCANCEL, negative when it cannot run.
    virtual int Execute() = 0;

    TWindow* Parent;
    int ResourceId;
    int Status = 0;
};

// Asks for one line of text. The edit field takes at most ABufferSize - 1
// characters and starts with the buffer's text, selected. OK copies the text
// into the buffer; Cancel leaves it untouched.
class TInputDialog : public TDialog {
public:
    TInputDialog(TWindow* AParent, LPCSTR ATitle, LPCSTR APrompt, LPSTR ABuffer, WORD ABufferSize);
    int Execute() override;

    LPCSTR Title;
    LPCSTR Prompt;
    LPSTR Buffer;
    WORD BufferSize;
};

// Asks for a file (SD_FILEOPEN or SD_FILESAVE). AFilePath is a buffer of
// MAX_PATH characters: it holds the starting name or pattern, and on OK the
// chosen file's full path.
class TFileDialog : public TDialog {
public:
    TFileDialog(TWindow* AParent, int AResourceId, LPSTR AFilePath);
    int Execute() override;

    LPSTR FilePath;
};
