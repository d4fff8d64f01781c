// Dialog boxes, message boxes and help. A dialog box is a window of the
// window system for as long as it runs; its rules are kept here (the
// procedure's WM_INITDIALOG and commands, what a click it leaves alone, Esc
// and Enter do, disabled controls), its controls are the driver's.
#include "platform/dialogs.h"
#include "platform/windows/driver_reports.h"
#include "platform/windows/window_record.h"
#include "platform/windows/window_system.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

WindowRecord* DialogRecord(HWND dialog)
{
    WindowRecord* record = RecordOf(dialog);
    return record && record->kind == WindowKind::Dialog && record->dialog ? record : nullptr;
}

// The driver, for a dialog that runs.
WindowDriver* DriverOfDialog(HWND dialog)
{
    return DialogRecord(dialog) ? &TheWindowSystem().Driver() : nullptr;
}

DialogState* RunningDialog(HWND dialog)
{
    WindowRecord* record = DialogRecord(dialog);
    return record && !record->dialog->ended ? record->dialog : nullptr;
}

int DefaultButtonOf(const DialogResource& dialogTemplate)
{
    for (int i = 0; i < dialogTemplate.controlCount; ++i) {
        const DialogControlResource& control = dialogTemplate.controls[i];
        if (control.controlClass == ControlClass::Button && (control.style & 0x0Fu) == BS_DEFPUSHBUTTON)
            return control.id;
    }
    return IDOK;
}

void Command(HWND dialog, int id, WORD notification)
{
    DialogState* state = RunningDialog(dialog);
    if (state == nullptr)
        return;
    const BOOL handled =
        state->procedure ? state->procedure(dialog, WM_COMMAND, static_cast<WPARAM>(id), MAKELPARAM(0, notification))
                         : FALSE;
    if (!handled && notification == BN_CLICKED)
        EndDialog(dialog, id);
}

// A list box's entries, or null for any other control.
std::vector<std::string>* EntriesOf(HWND dialog, int id)
{
    WindowRecord* record = DialogRecord(dialog);
    if (record == nullptr)
        return nullptr;
    const auto found = record->dialog->lists.find(id);
    return found == record->dialog->lists.end() ? nullptr : &found->second;
}

const std::string* EntryOf(HWND dialog, int id, int index)
{
    const std::vector<std::string>* entries = EntriesOf(dialog, id);
    if (entries == nullptr || index < 0 || index >= static_cast<int>(entries->size()))
        return nullptr;
    return &(*entries)[static_cast<size_t>(index)];
}

bool Disabled(const DialogState& state, int id)
{
    return std::find(state.disabled.begin(), state.disabled.end(), id) != state.disabled.end();
}

}  // namespace

int DialogBoxIndirect(HWND owner, const DialogResource* dialogTemplate, DLGPROC procedure, void* data)
{
    if (dialogTemplate == nullptr || RunningWindowSystem() == nullptr)
        return -1;
    WindowDriver& driver = TheWindowSystem().Driver();
    WindowRecord* record = NewWindowRecord(WindowKind::Dialog, nullptr);
    const HWND dialog = HandleOf(record);
    record->procedure = nullptr;  // a dialog's messages go to its dialog procedure, not through the queue
    record->data = data;
    DialogState state;
    state.procedure = procedure;
    state.defaultButton = DefaultButtonOf(*dialogTemplate);
    for (int i = 0; i < dialogTemplate->controlCount; ++i) {
        if (dialogTemplate->controls[i].controlClass == ControlClass::ListBox)
            state.lists[dialogTemplate->controls[i].id];
    }
    record->dialog = &state;
    record->shown = driver.MakeDialog(dialog, owner, *dialogTemplate);
    if (record->shown == nullptr) {
        record->dialog = nullptr;
        RetireWindowRecord(record);
        return -1;
    }
    // TRUE asks for the focus on the first tab stop.
    const bool focusFirst = procedure == nullptr || procedure(dialog, WM_INITDIALOG, 0, 0);
    if (!state.ended)
        driver.RunDialog(dialog, focusFirst);
    state.procedure = nullptr;  // the controls must not call back while they go
    driver.Unmake(std::move(record->shown));
    record->dialog = nullptr;
    RetireWindowRecord(record);
    return state.ended ? state.result : IDCANCEL;
}

BOOL EndDialog(HWND dialog, int result)
{
    WindowRecord* record = DialogRecord(dialog);
    if (record == nullptr)
        return FALSE;
    DialogState& state = *record->dialog;
    state.result = result;
    if (!std::exchange(state.ended, true))
        TheWindowSystem().Driver().CloseDialog(dialog);
    return TRUE;
}

void ReportDialogCommand(HWND dialog, int id, WORD notification)
{
    DialogState* state = RunningDialog(dialog);
    if (state && !Disabled(*state, id))
        Command(dialog, id, notification);
}

void ReportDialogCancel(HWND dialog) { Command(dialog, IDCANCEL, BN_CLICKED); }

void ReportDialogEnter(HWND dialog)
{
    if (DialogState* state = RunningDialog(dialog))
        ReportDialogCommand(dialog, state->defaultButton, BN_CLICKED);
}

bool DialogRunning(HWND dialog) { return RunningDialog(dialog) != nullptr; }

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
    if (driver == nullptr || !driver->EnableDlgItem(dialog, id, enable))
        return FALSE;
    std::vector<int>& disabled = DialogRecord(dialog)->dialog->disabled;
    disabled.erase(std::remove(disabled.begin(), disabled.end(), id), disabled.end());
    if (!enable)
        disabled.push_back(id);
    return TRUE;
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
    std::vector<std::string>* entries = EntriesOf(dialog, id);
    if (driver == nullptr || entries == nullptr || text == nullptr)
        return LB_ERR;
    const int index = driver->ListBoxAddString(dialog, id, text);
    if (index != LB_ERR)
        entries->emplace_back(text);
    return index;
}

BOOL ListBoxReset(HWND dialog, int id)
{
    WindowDriver* driver = DriverOfDialog(dialog);
    std::vector<std::string>* entries = EntriesOf(dialog, id);
    if (driver == nullptr || entries == nullptr || !driver->ListBoxReset(dialog, id))
        return FALSE;
    entries->clear();
    return TRUE;
}

int ListBoxGetCount(HWND dialog, int id)
{
    const std::vector<std::string>* entries = EntriesOf(dialog, id);
    return entries ? static_cast<int>(entries->size()) : LB_ERR;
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
    const std::string* entry = EntryOf(dialog, id, index);
    return entry ? static_cast<int>(entry->size()) : LB_ERR;
}

int ListBoxGetText(HWND dialog, int id, int index, LPSTR text, int size)
{
    const std::string* entry = EntryOf(dialog, id, index);
    if (entry == nullptr)
        return LB_ERR;
    if (text == nullptr || size <= 0)
        return 0;
    const int count = std::min<int>(static_cast<int>(entry->size()), size - 1);
    std::memcpy(text, entry->data(), static_cast<size_t>(count));
    text[count] = '\0';
    return count;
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
