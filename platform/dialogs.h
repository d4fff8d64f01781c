// Dialog boxes made from templates, and the messages between a dialog's
// procedure and its controls.
//
// A dialog box runs modally over its owner window. Its procedure gets
// WM_INITDIALOG once the controls exist, then WM_COMMAND with a control's
// identifier in wParam and the notification in HIWORD(lParam): a button's
// click (BN_CLICKED), an edit's change (EN_CHANGE), a list box's selection
// change or double click (LBN_SELCHANGE, LBN_DBLCLK). Esc and the close box
// come as a click on IDCANCEL, Enter as a click on the default button. A
// procedure that does not handle a click (returns FALSE) lets it end the
// dialog with the button's identifier. Nothing in this header depends on the
// host toolkit.
#pragma once

#include "platform/resource_types.h"
#include "platform/winservices.h"

constexpr UINT WM_INITDIALOG = 0x0110;

constexpr WORD BN_CLICKED = 0;
constexpr WORD LBN_SELCHANGE = 1;
constexpr WORD LBN_DBLCLK = 2;
constexpr WORD EN_CHANGE = 0x0300;

constexpr int LB_ERR = -1;

typedef BOOL (*DLGPROC)(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Runs the dialog and returns the result given to EndDialog, or -1 when it
// cannot run (no template, no window system). `data` is what GetWindowData
// gives for the dialog's handle; MessageBox accepts the handle as an owner.
int DialogBoxIndirect(HWND owner, const DialogResource* dialogTemplate, DLGPROC procedure, void* data);

// Ends the dialog once its procedure returns; DialogBoxIndirect gives `result`.
BOOL EndDialog(HWND dialog, int result);

// ---- Any control -----------------------------------------------------------

// Texts are the program's bytes. A static control or an edit shows them
// readably even where they are not valid in the system's encoding, and an
// edit whose text the user has not changed since gives back the very bytes.
BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text);
// Copies at most size - 1 bytes and a NUL; the number copied, 0 on failure.
int GetDlgItemText(HWND dialog, int id, LPSTR text, int size);
BOOL SetDlgItemFocus(HWND dialog, int id);
BOOL EnableDlgItem(HWND dialog, int id, BOOL enable);

// ---- Edits -----------------------------------------------------------------

// The edit takes at most `bytes` bytes of text (a character may take several).
BOOL LimitDlgItemText(HWND dialog, int id, int bytes);
// Selects the whole text.
BOOL SelectDlgItemText(HWND dialog, int id);

// ---- List boxes ------------------------------------------------------------

// Entries are kept in the order added. Changes the program makes send no
// notification. An entry's text is bytes, shown readably, given back as they
// were added.
int ListBoxAddString(HWND dialog, int id, LPCSTR text);  // its index, or LB_ERR
BOOL ListBoxReset(HWND dialog, int id);
int ListBoxGetCount(HWND dialog, int id);
int ListBoxGetCurSel(HWND dialog, int id);  // LB_ERR for none
BOOL ListBoxSetCurSel(HWND dialog, int id, int index);
// The entry's length in bytes, or LB_ERR; ListBoxGetText copies at most
// size - 1 bytes and a NUL, and returns the number copied.
int ListBoxGetTextLength(HWND dialog, int id, int index);
int ListBoxGetText(HWND dialog, int id, int index, LPSTR text, int size);
// Widens the list box, and its dialog with it, so that its widest entry shows
// whole, as far as the screen allows (an entry still too wide shows with its
// middle left out); the controls right of the list move along.
BOOL ListBoxFitWidth(HWND dialog, int id);

// ---- The directory text ----------------------------------------------------

// A static control that shows a path: when it does not fit, its start gives
// way, and the whole path is at hand on hovering.
BOOL SetDlgItemPath(HWND dialog, int id, LPCSTR path);
