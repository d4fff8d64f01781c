// Dialog boxes, message boxes and help. A dialog box is a window of the
// window system for as long as it runs. Its rules (the procedure's
// WM_INITDIALOG and commands, what a click it leaves alone, Esc and Enter
// do, disabled controls) and its controls' state are kept here; the driver
// shows them.
#include "platform/dialogs.h"
#include "platform/windows/driver_reports.h"
#include "platform/windows/window_record.h"
#include "platform/windows/window_system.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <utility>

namespace {

// The dialog pointer is set only while DialogBoxIndirect has its state attached, so a handle kept
// past that call finds nothing here.
WindowRecord* DialogRecord(HWND dialog)
{
    WindowRecord* record = RecordOf(dialog);
    return record && record->kind == WindowKind::Dialog && record->dialog ? record : nullptr;
}

// Stricter than DialogRecord: after EndDialog the controls can still be read and set until the box
// is taken down, but no further command reaches the procedure.
DialogState* RunningDialog(HWND dialog)
{
    WindowRecord* record = DialogRecord(dialog);
    return record && !record->dialog->ended ? record->dialog : nullptr;
}

int DefaultButtonOf(const DialogResource& dialogTemplate)
{
    for (int i = 0; i < dialogTemplate.controlCount; ++i) {
        const DialogControlResource& control = dialogTemplate.controls[i];
        // The low four bits of a button's style are its type, the rest are flags: 0x50010001 &
        // 0x0F gives 1, BS_DEFPUSHBUTTON. The first match in template order wins.
        if (control.controlClass == ControlClass::Button && (control.style & 0x0Fu) == BS_DEFPUSHBUTTON)
            return control.id;
    }
    return IDOK;
}

// Sends WM_COMMAND straight to the dialog procedure, with the notification in the high word of
// lParam: LBN_DBLCLK (2) arrives as 0x00020000. Only an unhandled click ends the dialog; other
// unhandled notifications are dropped. Without a procedure every click ends it.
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

// The dialog's control `id`, or null; with `kind`, only a control of that class.
ControlState* ControlOf(HWND dialog, int id)
{
    WindowRecord* record = DialogRecord(dialog);
    if (record == nullptr)
        return nullptr;
    const auto found = record->dialog->controls.find(id);
    return found == record->dialog->controls.end() ? nullptr : &found->second;
}

ControlState* ControlOf(HWND dialog, int id, ControlClass kind)
{
    ControlState* control = ControlOf(dialog, id);
    return control && control->kind == kind ? control : nullptr;
}

// Takes a null control and answers FALSE, so callers can pass the result of a lookup unchecked.
BOOL Show(HWND dialog, int id, const ControlState* control, ControlChange change)
{
    if (control == nullptr)
        return FALSE;
    TheWindowSystem().Driver().ShowControl(dialog, id, *control, change);
    return TRUE;
}

// The pointer is into the list's own vector, so it holds only until an entry is added or the list
// is reset.
const std::string* EntryOf(HWND dialog, int id, int index)
{
    const ControlState* list = ControlOf(dialog, id, ControlClass::ListBox);
    if (list == nullptr || index < 0 || index >= static_cast<int>(list->entries.size()))
        return nullptr;
    return &list->entries[static_cast<size_t>(index)];
}

// What a dialog's controls hold before its procedure sets them; a static
// text with the identifier of none is no control of the program's.
std::map<int, ControlState> ControlsOf(const DialogResource& dialogTemplate)
{
    std::map<int, ControlState> controls;
    for (int i = 0; i < dialogTemplate.controlCount; ++i) {
        const DialogControlResource& control = dialogTemplate.controls[i];
        if (control.id == 0xFFFF)
            continue;
        // Controls sharing an identifier share one state, and the last in the template decides its
        // kind, style and text.
        ControlState& state = controls[control.id];
        state.kind = control.controlClass;
        state.style = control.style;
        state.text = control.text && control.controlClass != ControlClass::ListBox ? control.text : "";
    }
    return controls;
}

// Copies at most size - 1 bytes, always terminates, and returns the bytes copied without the
// terminator: "abcdef" into a buffer of 4 leaves "abc" and returns 3. With no room at all it
// writes nothing.
int CopyOut(const std::string& bytes, LPSTR text, int size)
{
    if (text == nullptr || size <= 0)
        return 0;
    const int count = std::min<int>(static_cast<int>(bytes.size()), size - 1);
    std::memcpy(text, bytes.data(), static_cast<size_t>(count));
    text[count] = '\0';
    return count;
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
    // The state lives on this stack frame and the record only borrows it, so every way out below
    // must clear record->dialog before returning.
    DialogState state;
    state.procedure = procedure;
    state.defaultButton = DefaultButtonOf(*dialogTemplate);
    state.controls = ControlsOf(*dialogTemplate);
    // From here the control functions work on this handle, which the procedure needs during
    // WM_INITDIALOG.
    record->dialog = &state;
    record->shown = driver.Make(dialog, {WindowKind::Dialog, owner, dialogTemplate->caption, 0, {}, dialogTemplate});
    if (record->shown == nullptr) {
        record->dialog = nullptr;
        RetireWindowRecord(record);
        return -1;
    }
    // TRUE asks for the focus on the first tab stop.
    const bool focusFirst = procedure == nullptr || procedure(dialog, WM_INITDIALOG, 0, 0);
    // The procedure may already have called EndDialog during WM_INITDIALOG; the loop is then never
    // entered and that result is returned.
    if (!state.ended)
        driver.RunDialog(dialog, focusFirst);
    state.procedure = nullptr;  // the controls must not call back while they go
    driver.Unmake(std::move(record->shown));
    record->dialog = nullptr;
    RetireWindowRecord(record);
    // If the loop came back without EndDialog having been called, the caller sees a cancelled
    // dialog.
    return state.ended ? state.result : IDCANCEL;
}

// Only records the result and has the driver close the box; the window is unmade in
// DialogBoxIndirect once the loop returns. A repeated call replaces the result, but the driver is
// told to close just once.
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
    // An identifier with no control behind it is let through; only a control known to be disabled
    // blocks the command.
    const ControlState* control = ControlOf(dialog, id);
    if (RunningDialog(dialog) && (control == nullptr || control->enabled))
        Command(dialog, id, notification);
}

void ReportControlText(HWND dialog, int id, const std::string& text)
{
    ControlState* edit = ControlOf(dialog, id, ControlClass::Edit);
    if (edit == nullptr)
        return;
    // Stored before EN_CHANGE goes out, so a procedure that calls GetDlgItemText in answer gets
    // the new text. The driver is not asked to show it, as the change came from there.
    edit->text = text;
    ReportDialogCommand(dialog, id, EN_CHANGE);
}

void ReportListSelection(HWND dialog, int id, int index)
{
    ControlState* list = ControlOf(dialog, id, ControlClass::ListBox);
    if (list == nullptr || index < -1 || index >= static_cast<int>(list->entries.size()))
        return;
    // With three entries, -1 to 2 are accepted. Clearing the choice with -1 is recorded but not
    // notified.
    list->selected = index;
    if (index >= 0 && (list->style & LBS_NOTIFY) != 0)
        ReportDialogCommand(dialog, id, LBN_SELCHANGE);
}

// Goes to Command directly, past the check for a disabled control, so Esc and the close box work
// even where the Cancel button is disabled or absent.
void ReportDialogCancel(HWND dialog) { Command(dialog, IDCANCEL, BN_CLICKED); }

void ReportDialogEnter(HWND dialog)
{
    // Goes through ReportDialogCommand, so Enter does nothing while the default button is
    // disabled.
    if (DialogState* state = RunningDialog(dialog))
        ReportDialogCommand(dialog, state->defaultButton, BN_CLICKED);
}

bool DialogRunning(HWND dialog) { return RunningDialog(dialog) != nullptr; }

BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text)
{
    ControlState* control = ControlOf(dialog, id);
    if (control == nullptr || control->kind == ControlClass::ListBox)
        return FALSE;
    const std::string now = text ? text : "";
    // EN_CHANGE follows only a real change. A procedure that sets the text again while handling
    // EN_CHANGE therefore stops recursing once the text settles. Filling an edit during
    // WM_INITDIALOG can also bring EN_CHANGE before that message has returned.
    const bool changed = now != control->text;
    control->text = now;
    // Plain text replaces a path set by SetDlgItemPath, so the label must no longer be shown by
    // its end.
    control->path = false;
    Show(dialog, id, control, ControlChange::Text);
    // An edit tells of its new text however it came.
    if (changed && control->kind == ControlClass::Edit)
        ReportDialogCommand(dialog, id, EN_CHANGE);
    return TRUE;
}

// A missing control or a list box reads as empty text: the buffer is still terminated and the
// result is 0.
int GetDlgItemText(HWND dialog, int id, LPSTR text, int size)
{
    const ControlState* control = ControlOf(dialog, id);
    const bool hasText = control && control->kind != ControlClass::ListBox;
    return CopyOut(hasText ? control->text : std::string(), text, size);
}

BOOL SetDlgItemFocus(HWND dialog, int id) { return Show(dialog, id, ControlOf(dialog, id), ControlChange::Focus); }

BOOL EnableDlgItem(HWND dialog, int id, BOOL enable)
{
    ControlState* control = ControlOf(dialog, id);
    if (control == nullptr)
        return FALSE;
    control->enabled = enable != FALSE;
    return Show(dialog, id, control, ControlChange::Enabled);
}

BOOL LimitDlgItemText(HWND dialog, int id, int bytes)
{
    ControlState* edit = ControlOf(dialog, id, ControlClass::Edit);
    // Zero is refused because a stored limit of 0 means none; a limit once set can be changed but
    // not lifted here.
    if (edit == nullptr || bytes <= 0)
        return FALSE;
    edit->limit = bytes;
    return Show(dialog, id, edit, ControlChange::Limit);
}

BOOL SelectDlgItemText(HWND dialog, int id)
{
    return Show(dialog, id, ControlOf(dialog, id, ControlClass::Edit), ControlChange::SelectText);
}

// Entries keep the order they were added in, so the returned index is that of the new last entry:
// the third string added gives 2.
int ListBoxAddString(HWND dialog, int id, LPCSTR text)
{
    ControlState* list = ControlOf(dialog, id, ControlClass::ListBox);
    if (list == nullptr || text == nullptr)
        return LB_ERR;
    list->entries.emplace_back(text);
    Show(dialog, id, list, ControlChange::Entries);
    return static_cast<int>(list->entries.size()) - 1;
}

BOOL ListBoxReset(HWND dialog, int id)
{
    ControlState* list = ControlOf(dialog, id, ControlClass::ListBox);
    if (list == nullptr)
        return FALSE;
    list->entries.clear();
    // The choice must go with the entries, or it would index past the end of the emptied list.
    list->selected = -1;
    return Show(dialog, id, list, ControlChange::Entries);
}

int ListBoxGetCount(HWND dialog, int id)
{
    const ControlState* list = ControlOf(dialog, id, ControlClass::ListBox);
    return list ? static_cast<int>(list->entries.size()) : LB_ERR;
}

int ListBoxGetCurSel(HWND dialog, int id)
{
    const ControlState* list = ControlOf(dialog, id, ControlClass::ListBox);
    return list && list->selected >= 0 ? list->selected : LB_ERR;
}

// Unlike a choice reported by the driver, one made here sends no LBN_SELCHANGE to the procedure;
// -1 clears the choice.
BOOL ListBoxSetCurSel(HWND dialog, int id, int index)
{
    ControlState* list = ControlOf(dialog, id, ControlClass::ListBox);
    if (list == nullptr || index < -1 || index >= static_cast<int>(list->entries.size()))
        return FALSE;
    list->selected = index;
    return Show(dialog, id, list, ControlChange::Selection);
}

// The length leaves out the terminator, so a buffer for ListBoxGetText needs one byte more.
int ListBoxGetTextLength(HWND dialog, int id, int index)
{
    const std::string* entry = EntryOf(dialog, id, index);
    return entry ? static_cast<int>(entry->size()) : LB_ERR;
}

int ListBoxGetText(HWND dialog, int id, int index, LPSTR text, int size)
{
    const std::string* entry = EntryOf(dialog, id, index);
    // LB_ERR means there is no such entry; a null or zero-sized buffer gives 0 instead.
    return entry ? CopyOut(*entry, text, size) : LB_ERR;
}

BOOL ListBoxFitWidth(HWND dialog, int id)
{
    // Changes nothing in the stored state; the driver does the widening when asked.
    return Show(dialog, id, ControlOf(dialog, id, ControlClass::ListBox), ControlChange::FitEntries);
}

BOOL SetDlgItemPath(HWND dialog, int id, LPCSTR path)
{
    ControlState* label = ControlOf(dialog, id, ControlClass::Static);
    if (label == nullptr)
        return FALSE;
    label->text = path ? path : "";
    // Stays set until SetDlgItemText gives the label ordinary text.
    label->path = true;
    return Show(dialog, id, label, ControlChange::Text);
}

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    WindowSystem* system = RunningWindowSystem();
    return system ? system->Driver().MessageBox(owner, text, caption, type) : 0;
}

BOOL WinHelp(HWND owner, LPCSTR helpFile, UINT command, DWORD data)
{
    WindowSystem* system = RunningWindowSystem();
    // Only the help index is supported; any other command fails before reaching the driver.
    if (system == nullptr || command != HELP_INDEX || !helpFile || !*helpFile)
        return FALSE;
    return system->Driver().WinHelp(owner, helpFile, command, data);
}
