/*
 * Runs modal dialogs from resource templates. Execute passes the object to DialogBoxIndirect, and
 * the static DialogProcedure gets it back from the window's data, calls SetupWindow on
 * WM_INITDIALOG and hands WM_COMMAND to the virtual Command. Ok and Cancel end the dialog through
 * CloseDialog, whose result Execute returns.
 */
#include "framework/tdialog.h"

#include "framework/tapplication.h"
#include "platform/dialogs.h"
#include "platform/window_manager.h"
#include "resources/resources.h"

TDialog::TDialog(TWindow* AParent, int AResourceId) : Parent(AParent), ResourceId(AResourceId) {}

TDialog::~TDialog() = default;

int TDialog::Execute()
{
    const DialogResource* dialogTemplate = FindDialogResource(static_cast<uint16_t>(ResourceId));
    if (Status != 0 || !dialogTemplate)
        return EM_INVALIDWINDOW;
    const int result =
        DialogBoxIndirect(Parent ? Parent->HWindow : nullptr, dialogTemplate, &TDialog::DialogProcedure, this);
    // The window is gone once the modal call returns, so the handle is dropped with it.
    HWindow = nullptr;
    return result < 0 ? EM_INVALIDWINDOW : result;
}

bool TDialog::Command(int id, WORD notification)
{
    // Other notifications, such as list selections, are left for derived classes to handle in
    // their own Command.
    if (notification != BN_CLICKED)
        return false;
    if (id == IDOK)
        Ok();
    else if (id == IDCANCEL)
        Cancel();
    else
        return false;
    return true;
}

void TDialog::CloseDialog(int result) { EndDialog(HWindow, result); }

std::string TDialog::ItemText(int id) const
{
    std::string text(MAX_PATH, '\0');
    // The call returns the number of bytes copied, which trims the buffer; longer text is cut to
    // fit MAX_PATH with its NUL.
    text.resize(static_cast<size_t>(GetDlgItemText(HWindow, id, text.data(), static_cast<int>(text.size()))));
    return text;
}

BOOL TDialog::DialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = static_cast<TDialog*>(GetWindowData(dialog));
    if (!self)
        return FALSE;
    switch (message) {
    case WM_INITDIALOG:
        self->HWindow = dialog;
        return self->SetupWindow() ? TRUE : FALSE;
    case WM_COMMAND:
        return self->Command(wParam, HIWORD(lParam)) ? TRUE : FALSE;
    default:
        return FALSE;
    }
}
