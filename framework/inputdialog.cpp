/*
 * Lets the user edit text held in a buffer the caller owns: setup copies it into the input field
 * and OK writes it back, so the buffer must outlive the dialog.
 */
#include "framework/tapplication.h"
#include "framework/tdialog.h"
#include "platform/dialogs.h"
#include "platform/window_manager.h"

#include <cstring>
#include <string>

TInputDialog::TInputDialog(TWindow* AParent, LPCSTR ATitle, LPCSTR APrompt, LPSTR ABuffer, WORD ABufferSize)
    : TDialog(AParent, SD_INPUTDIALOG), Title(ATitle), Prompt(APrompt), Buffer(ABuffer), BufferSize(ABufferSize)
{
    if (!Buffer || BufferSize == 0)
        Status = EM_INVALIDWINDOW;
}

bool TInputDialog::SetupWindow()
{
    // One byte is kept for the closing NUL: a buffer of 80 takes 79 characters.
    const int limit = BufferSize - 1;
    SetWindowText(HWindow, Title ? Title : "");
    SetDlgItemText(HWindow, ID_PROMPT, Prompt ? Prompt : "");
    LimitDlgItemText(HWindow, ID_INPUT, limit);
    // The buffer need not hold a NUL within its limit.
    SetDlgItemText(HWindow, ID_INPUT, std::string(Buffer, strnlen(Buffer, static_cast<size_t>(limit))).c_str());
    SelectDlgItemText(HWindow, ID_INPUT);
    return true;
}

void TInputDialog::Ok()
{
    GetDlgItemText(HWindow, ID_INPUT, Buffer, BufferSize);
    CloseDialog(IDOK);
}
