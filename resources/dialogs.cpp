// The dialog templates: the file-open and file-save dialogs and the input
// dialog. Positions and sizes are in dialog units of the template's font.
#include "resources/dialog_ids.h"
#include "resources/resources.h"

#include <algorithm>
#include <iterator>

namespace {

// The buttons' identifiers are those of the answers they give.
constexpr uint16_t kOk = 1;      // IDOK
constexpr uint16_t kCancel = 2;  // IDCANCEL

// SS_LEFT and BS_PUSHBUTTON are 0: they are written to name the kind.
// cppcheck-suppress badBitmaskCheck
constexpr uint32_t kLabel = WS_CHILD | WS_VISIBLE | SS_LEFT;
// ES_AUTOHSCROLL lets a name or path longer than the box scroll as it is typed; without it the
// edit control takes no more text than fits its width.
constexpr uint32_t kEdit = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
// LBS_NOTIFY makes the list box tell its dialog of selections and double-clicks; without it the
// dialog would hear of neither. LBS_SORT keeps the entries in alphabetical order, whatever order
// they are added in.
constexpr uint32_t kListBox = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_SORT | LBS_NOTIFY;
constexpr uint32_t kDefaultButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;
// cppcheck-suppress badBitmaskCheck
constexpr uint32_t kButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;

// WS_SYSMENU gives the file dialogs a close box in the caption; the input dialog's style has none,
// so it is left through its buttons or the keyboard.
constexpr uint32_t kFileDialogStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr uint32_t kInputDialogStyle = WS_POPUP | WS_CAPTION;

// The order of the rows is the tab order, and a label's mnemonic moves the focus to the next
// control that can take it. Each label with a mnemonic must therefore stay before its field: Alt+N
// reaches ID_FNAME and Alt+F reaches ID_FLIST.
const DialogControlResource kFileOpenControls[] = {
    {ControlClass::Static, ID_UNUSED, "File&name:", 6, 8, 36, 10, kLabel},
    {ControlClass::Edit, ID_FNAME, "", 42, 6, 98, 12, kEdit},
    {ControlClass::Static, ID_UNUSED, "Directory:", 6, 20, 36, 10, kLabel},
    {ControlClass::Static, ID_PATH, "", 42, 20, 98, 10, kLabel},
    {ControlClass::Static, ID_UNUSED, "&Files:", 6, 32, 64, 10, kLabel},
    {ControlClass::ListBox, ID_FLIST, "", 6, 44, 64, 82, kListBox},
    {ControlClass::Static, ID_UNUSED, "&Directories:", 76, 32, 64, 10, kLabel},
    {ControlClass::ListBox, ID_DLIST, "", 76, 44, 64, 82, kListBox},
    {ControlClass::Button, kOk, "&OK", 146, 5, 50, 14, kDefaultButton},
    {ControlClass::Button, kCancel, "&Cancel", 146, 23, 50, 14, kButton},
};

// There is no ID_FLIST here, so code shared with the open dialog can't count on that control. The
// directory list takes its place in the left column.
const DialogControlResource kFileSaveControls[] = {
    {ControlClass::Static, ID_UNUSED, "File&name:", 6, 8, 36, 10, kLabel},
    {ControlClass::Edit, ID_FNAME, "", 42, 6, 98, 12, kEdit},
    {ControlClass::Static, ID_UNUSED, "Directory:", 6, 20, 36, 10, kLabel},
    {ControlClass::Static, ID_PATH, "", 42, 20, 98, 10, kLabel},
    {ControlClass::Static, ID_UNUSED, "&Directories:", 6, 32, 64, 10, kLabel},
    {ControlClass::ListBox, ID_DLIST, "", 6, 44, 64, 82, kListBox},
    {ControlClass::Button, kOk, "&OK", 146, 5, 50, 14, kDefaultButton},
    {ControlClass::Button, kCancel, "&Cancel", 146, 23, 50, 14, kButton},
};

// The prompt's text is empty until the dialog is given one. The buttons sit centred in the width
// of 180: 47 units, a button of 40, a gap of 6, a button of 40, and 47 again.
const DialogControlResource kInputControls[] = {
    {ControlClass::Static, ID_PROMPT, "", 10, 8, 160, 10, kLabel},
    {ControlClass::Edit, ID_INPUT, "", 10, 20, 160, 12, kEdit},
    {ControlClass::Button, kOk, "&OK", 47, 42, 40, 14, kDefaultButton},
    {ControlClass::Button, kCancel, "&Cancel", 93, 42, 40, 14, kButton},
};

// The control counts are taken from the arrays, so a row added above is counted without a change
// here. The input dialog has no caption text of its own.
const DialogResource kDialogs[] = {
    {SD_FILEOPEN, "File Open", 20, 24, 202, 130, kFileDialogStyle, "Helv", 8,
     kFileOpenControls, static_cast<int16_t>(std::size(kFileOpenControls))},
    {SD_FILESAVE, "File Save As", 20, 24, 202, 130, kFileDialogStyle, "Helv", 8,
     kFileSaveControls, static_cast<int16_t>(std::size(kFileSaveControls))},
    {SD_INPUTDIALOG, nullptr, 20, 24, 180, 64, kInputDialogStyle, "Helv", 8,
     kInputControls, static_cast<int16_t>(std::size(kInputControls))},
};

}  // namespace

// The result points into the constant table: it stays valid for the whole run and the caller must
// not free it.
const DialogResource* FindDialogResource(uint16_t id)
{
    const auto* found = std::find_if(std::begin(kDialogs), std::end(kDialogs),
                                     [id](const DialogResource& dialog) { return dialog.id == id; });
    return found == std::end(kDialogs) ? nullptr : found;
}
