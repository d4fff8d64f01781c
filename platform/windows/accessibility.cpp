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

}  // namespace

BOOL SetWindowAccessibleTable(HWND window, AccessibleTable* table)
{
    WindowRecord* record = DescribedSurface(window);
    if (record == nullptr)
        return FALSE;
    record->accessibleTable = table;
    return TheWindowSystem().Driver().SetWindowAccessibleTable(window, table);
}

void NotifyAccessibleCellChanged(HWND window, int row, int column)
{
    WindowRecord* record = DescribedSurface(window);
    if (record && record->accessibleTable)
        TheWindowSystem().Driver().NotifyAccessibleCellChanged(window, row, column);
}

void NotifyAccessibleTableChanged(HWND window, LPCSTR announcement)
{
    WindowRecord* record = DescribedSurface(window);
    if (record && record->accessibleTable)
        TheWindowSystem().Driver().NotifyAccessibleTableChanged(window, announcement);
}

void NotifyAccessibleFocusChanged(HWND window)
{
    WindowRecord* record = DescribedSurface(window);
    if (record && record->accessibleTable)
        TheWindowSystem().Driver().NotifyAccessibleFocusChanged(window);
}

void NotifyAccessibleNews(HWND window, LPCSTR words)
{
    WindowRecord* record = DescribedSurface(window);
    if (record && record->accessibleTable && words)
        TheWindowSystem().Driver().NotifyAccessibleNews(window, words);
}
