// The registry of windows: handles, their widgets, procedures and data.
#include "platform/qt/window_record.h"
#include "platform/touched_areas.h"

#include <QWidget>

#include <algorithm>
#include <malloc.h>
#include <unordered_set>
#include <utility>

namespace {

std::vector<WindowRecord*>& Windows()
{
    static std::vector<WindowRecord*> windows;
    return windows;
}

// Retired windows whose backing store a device context still paints into.
std::unordered_set<WindowRecord*>& Retired()
{
    static std::unordered_set<WindowRecord*> retired;
    return retired;
}

// A window's backing store is large; once it is freed the memory goes back
// to the system (ReturnFreedMemory), so that closing windows makes the
// program smaller again.
bool memoryFreed = false;

void FreeRecord(WindowRecord* record)
{
    memoryFreed = memoryFreed || !record->bitmap.pixels.empty();
    delete record;
}

}  // namespace

void MarkMemoryFreed() { memoryFreed = true; }

void ReturnFreedMemory()
{
    // Once for all the windows closed since the last time: each trim walks
    // the whole heap.
    if (std::exchange(memoryFreed, false))
        malloc_trim(0);
}

WindowRecord* NewWindowRecord(WindowKind kind, WindowRecord* parent)
{
    auto* record = new WindowRecord;
    record->kind = kind;
    record->parent = parent;
    Windows().push_back(record);
    return record;
}

WindowRecord* RecordOf(HWND window)
{
    if (window == nullptr)
        return nullptr;
    auto* record = reinterpret_cast<WindowRecord*>(window);
    const auto& windows = Windows();
    return std::find(windows.begin(), windows.end(), record) != windows.end() ? record : nullptr;
}

const std::vector<WindowRecord*>& LiveWindows() { return Windows(); }

bool IsWithin(const WindowRecord* record, const WindowRecord* ancestor)
{
    for (; record; record = record->parent) {
        if (record == ancestor)
            return true;
    }
    return false;
}

void RetireWindowRecord(WindowRecord* record)
{
    auto& windows = Windows();
    windows.erase(std::remove(windows.begin(), windows.end(), record), windows.end());
    record->widget = nullptr;
    record->outer = nullptr;
    record->procedure = nullptr;
    record->data = nullptr;
    ForgetTouched(HandleOf(record));
    if (record->openDCs > 0)
        Retired().insert(record);
    else
        FreeRecord(record);
}

void FreeRetiredRecordIfUnused(WindowRecord* record)
{
    if (record->openDCs == 0 && Retired().erase(record) != 0)
        FreeRecord(record);
}

QWidget* WidgetOfWindow(HWND window)
{
    WindowRecord* record = RecordOf(window);
    return record ? record->widget : nullptr;
}

HWND WindowOfWidget(QWidget* widget)
{
    if (widget == nullptr)
        return nullptr;
    for (WindowRecord* record : Windows()) {
        if (record->widget == widget)
            return HandleOf(record);
    }
    return nullptr;
}

BOOL IsWindow(HWND window) { return RecordOf(window) ? TRUE : FALSE; }

void SetWindowProc(HWND window, WNDPROC procedure, void* data)
{
    if (WindowRecord* record = RecordOf(window)) {
        record->procedure = procedure;
        record->data = data;
    }
}

void* GetWindowData(HWND window)
{
    WindowRecord* record = RecordOf(window);
    return record ? record->data : nullptr;
}
