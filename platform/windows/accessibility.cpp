// A surface's description for assistive technology: the record holds it,
// the driver answers from it and passes the program's news on.
#include "platform/windows/accessibility.h"
#include "platform/windows/window_record.h"
#include "platform/windows/window_system.h"

namespace {

WindowRecord* DescribedSurface(HWND window)
{
    WindowRecord* record = RecordOf(window);
    return record && (record->kind == WindowKind::MDIChild || record->kind == WindowKind::Surface) ? record : nullptr;
}

// Only a surface that is described has news to tell.
void Notify(HWND window, const AccessibleChange& change)
{
    WindowRecord* record = DescribedSurface(window);
    if (record && record->accessibleTable)
        TheWindowSystem().Driver().NotifyAccessible(window, change);
}

}  // namespace

BOOL SetWindowAccessibleTable(HWND window, AccessibleTable* table)
{
    WindowRecord* record = DescribedSurface(window);
    if (record == nullptr)
        return FALSE;
    record->accessibleTable = table;
    TheWindowSystem().Driver().NotifyAccessible(window, {AccessibleChange::Described});
    return TRUE;
}

void NotifyAccessibleCellChanged(HWND window, int row, int column)
{
    Notify(window, {AccessibleChange::Cell, row, column});
}

void NotifyAccessibleTableChanged(HWND window, LPCSTR announcement)
{
    Notify(window, {AccessibleChange::AllCells, 0, 0, announcement ? announcement : ""});
}

void NotifyAccessibleFocusChanged(HWND window) { Notify(window, {AccessibleChange::Focus}); }

void NotifyAccessibleNews(HWND window, LPCSTR words)
{
    if (words)
        Notify(window, {AccessibleChange::News, 0, 0, words});
}
