// Dialog boxes, message boxes and help. A dialog box is a window of the
// window system for as long as it runs; its controls are the driver's.
#include "platform/dialogs.h"
#include "platform/windows/window_record.h"
#include "platform/windows/window_system.h"

namespace {

// The driver, for a dialog that runs.
WindowDriver* DriverOfDialog(HWND dialog)
{
    WindowRecord* record = RecordOf(dialog);
    return record && record->kind == WindowKind::Dialog ? &TheWindowSystem().Driver() : nullptr;
}

}  // namespace

int DialogBoxIndirect(HWND owner, const DialogResource* dialogTemplate, DLGPROC procedure, void* data)
{
    if (dialogTemplate == nullptr || RunningWindowSystem() == nullptr)
        return -1;
    WindowRecord* record = NewWindowRecord(WindowKind::Dialog, nullptr);
    record->procedure = nullptr;  // a dialog's messages go to its dialog procedure, not through the queue
    record->data = data;
    const int result = TheWindowSystem().Driver().RunDialog(HandleOf(record), owner, *dialogTemplate, procedure);
    RetireWindowRecord(record);
    return result;
}

BOOL EndDialog(HWND dialog, int result)
{
    WindowDriver* driver = DriverOfDialog(dialog);
    return driver ? driver->EndDialog(dialog, result) : FALSE;
}

BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text)
{
    WindowDriver* driver = DriverOfDialog(dialog);
    return driver ? driver->SetDlgItemText(dialog, id, text) : FALSE;
}

int GetDlgItemText(HWND dialog, int id, LPSTR text, int size)
{
    if (WindowDriver* driver = DriverOfDialog(dialog))
        return driver->GetDlgItemText(dialog, id, text, size);
    if (text && size > 0)
        text[0] = '\0';
    return 0;
}

BOOL SetDlgItemFocus(HWND dialog, int id)
{
    WindowDriver* driver = DriverOfDialog(dialog);
    return driver ? driver->SetDlgItemFocus(dialog, id) : FALSE;
}

BOOL EnableDlgItem(HWND dialog, int id, BOOL enable)
{
    WindowDriver* driver = DriverOfDialog(dialog);
    return driver ? driver->EnableDlgItem(dialog, id, enable) : FALSE;
}

BOOL LimitDlgItemText(HWND dialog, int id, int bytes)
{
    WindowDriver* driver = DriverOfDialog(dialog);
    return driver && bytes > 0 ? driver->LimitDlgItemText(dialog, id, bytes) : FALSE;
}

BOOL SelectDlgItemText(HWND dialog, int id)
{
    WindowDriver* driver = DriverOfDialog(dialog);
    return driver ? driver->SelectDlgItemText(dialog, id) : FALSE;
}

int ListBoxAddString(HWND dialog, int id, LPCSTR text)
{
    WindowDriver* driver = DriverOfDialog(dialog);
    return driver && text ? driver->ListBoxAddString(dialog, id, text) : LB_ERR;
}

BOOL ListBoxReset(HWND dialog, int id)
{
    WindowDriver* driver = DriverOfDialog(dialog);
    return driver ? driver->ListBoxReset(dialog, id) : FALSE;
}

int ListBoxGetCount(HWND dialog, int id)
{
    WindowDriver* driver = DriverOfDialog(dialog);
    return driver ? driver->ListBoxGetCount(dialog, id) : LB_ERR;
}

int ListBoxGetCurSel(HWND dialog, int id)
{
    WindowDriver* driver = DriverOfDialog(dialog);
    return driver ? driver->ListBoxGetCurSel(dialog, id) : LB_ERR;
}

BOOL ListBoxSetCurSel(HWND dialog, int id, int index)
{
    WindowDriver* driver = DriverOfDialog(dialog);
    return driver ? driver->ListBoxSetCurSel(dialog, id, index) : FALSE;
}

int ListBoxGetTextLength(HWND dialog, int id, int index)
{
    WindowDriver* driver = DriverOfDialog(dialog);
    return driver ? driver->ListBoxGetTextLength(dialog, id, index) : LB_ERR;
}

int ListBoxGetText(HWND dialog, int id, int index, LPSTR text, int size)
{
    WindowDriver* driver = DriverOfDialog(dialog);
    return driver ? driver->ListBoxGetText(dialog, id, index, text, size) : LB_ERR;
}

BOOL ListBoxFitWidth(HWND dialog, int id)
{
    WindowDriver* driver = DriverOfDialog(dialog);
    return driver ? driver->ListBoxFitWidth(dialog, id) : FALSE;
}

BOOL SetDlgItemPath(HWND dialog, int id, LPCSTR path)
{
    WindowDriver* driver = DriverOfDialog(dialog);
    return driver ? driver->SetDlgItemPath(dialog, id, path) : FALSE;
}

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    WindowSystem* system = RunningWindowSystem();
    return system ? system->Driver().MessageBox(owner, text, caption, type) : 0;
}

BOOL WinHelp(HWND owner, LPCSTR helpFile, UINT command, DWORD data)
{
    WindowSystem* system = RunningWindowSystem();
    if (system == nullptr || command != HELP_INDEX || !helpFile || !*helpFile)
        return FALSE;
    return system->Driver().WinHelp(owner, helpFile, command, data);
}
