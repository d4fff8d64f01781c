// What a driver tells the window system: what the user did to its windows
// and what the host did to them. The window system decides what follows;
// a driver never does.
#pragma once

#include "platform/graphics/bitmap.h"
#include "platform/windows/mdi_children.h"
#include "platform/winservices.h"

#include <string>

// ---- MDI children ------------------------------------------------------------

// The host made `child` the active child of `client` (0: none), as the user's
// click on it does.
void ReportChildActivated(HWND client, HWND child);
// The user minimised, maximised or restored `child`.
void ReportChildState(HWND child, ShowState state);

// ---- Surfaces ----------------------------------------------------------------

// A surface came on the screen, or went (with `minimized`, because its frame
// was minimised), or has a new size.
void ReportSurfaceShown(HWND window);
void ReportSurfaceHidden(HWND window, bool minimized);
void ReportSurfaceResized(HWND window);
// The host paints a surface on a screen of pixel ratio `ratio`: the pixels
// to show, every fill owed to them done; null for a window gone.
const Bitmap* BeginShowingSurface(HWND window, double ratio);

// ---- Dialog boxes --------------------------------------------------------------

// The user acted on the dialog's control `id` (BN_CLICKED, LBN_DBLCLK). A
// disabled control does nothing; a click its procedure does not handle ends
// the dialog with the button's identifier.
void ReportDialogCommand(HWND dialog, int id, WORD notification);
// The user changed the text of the edit `id` to `text` (EN_CHANGE follows),
// or the host the choice of the list box `id` to the entry `index` (-1:
// none; an entry chosen is told by LBN_SELCHANGE where the list notifies).
void ReportControlText(HWND dialog, int id, const std::string& text);
void ReportListSelection(HWND dialog, int id, int index);
// Esc or the close box: IDCANCEL, as a click on a Cancel button.
void ReportDialogCancel(HWND dialog);
// Enter where no control takes it: a click on the default button.
void ReportDialogEnter(HWND dialog);
// Whether the dialog runs still (EndDialog has not been called).
bool DialogRunning(HWND dialog);
