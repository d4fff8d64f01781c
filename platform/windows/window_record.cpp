// The registry of windows: handles, their records, and when a record goes.
#include "platform/windows/window_record.h"
#include "platform/windows/window_system.h"

#include <algorithm>
#include <malloc.h>
#include <utility>

namespace {

// A window's backing store is large; once it is freed the memory goes back
// to the system (ReturnFreedMemory), so that closing windows makes the
// program smaller again.
void FreeRecord(WindowRecord* record)
{
    if (!record->bitmap.pixels.empty())
        MarkMemoryFreed();
    delete record;
}

}  // namespace

void MarkMemoryFreed()
{
    if (WindowSystem* system = RunningWindowSystem())
        system->Records().memoryFreed = true;
}

void ReturnFreedMemory()
{
    // Once for all the windows closed since the last time: each trim walks
    // the whole heap.
    WindowSystem* system = RunningWindowSystem();
    // The exchange clears the mark as it reads it, so further calls skip the trim until another
    // backing store is freed.
    if (system && std::exchange(system->Records().memoryFreed, false))
        malloc_trim(0);
}

WindowRecord* NewWindowRecord(WindowKind kind, WindowRecord* parent)
{
    auto* record = new WindowRecord;
    record->kind = kind;
    record->parent = parent;
    if (parent)
        ++parent->liveChildren;
    WindowSystem& system = TheWindowSystem();
    // The vector keeps the windows in the order they were made, for LiveWindows; the set answers
    // RecordOf. A record must enter and leave both together.
    system.Records().windows.push_back(record);
    system.Records().live.insert(record);
    return record;
}

WindowRecord* RecordOf(HWND window)
{
    WindowSystem* system = RunningWindowSystem();
    if (window == nullptr || system == nullptr)
        return nullptr;
    // A handle is its record's address. It is looked up among the live ones before anything is
    // read through it, so the handle of a destroyed window gives null and touches no freed memory.
    auto* record = reinterpret_cast<WindowRecord*>(window);
    return system->Records().live.count(record) != 0 ? record : nullptr;
}

const std::vector<WindowRecord*>& LiveWindows()
{
    static const std::vector<WindowRecord*> none;
    WindowSystem* system = RunningWindowSystem();
    // This is the registry's own vector, not a copy: making or retiring a window during a loop
    // over it invalidates the loop's iterators.
    return system ? system->Records().windows : none;
}

// A record counts as within itself. A null ancestor matches nothing, as the walk ends before
// comparing null.
bool IsWithin(const WindowRecord* record, const WindowRecord* ancestor)
{
    for (; record; record = record->parent) {
        if (record == ancestor)
            return true;
    }
    return false;
}

// The record leaves the registry first, so RecordOf no longer finds the window while its driver
// part is destroyed. The parent is written to here, so a child must be retired before its parent's
// record is freed.
void RetireWindowRecord(WindowRecord* record)
{
    WindowSystem& system = TheWindowSystem();
    auto& windows = system.Records().windows;
    windows.erase(std::remove(windows.begin(), windows.end(), record), windows.end());
    system.Records().live.erase(record);
    if (record->parent)
        --record->parent->liveChildren;
    if (record->kind == WindowKind::MDIChild && record->parent)
        record->parent->children.Remove(HandleOf(record));
    record->shown.reset();
    record->procedure = nullptr;
    record->data = nullptr;
    system.Touched().Forget(HandleOf(record));
    // An open DC still names this record as its owner and paints on its bitmap, so the record
    // outlives the window. With two DCs open, the first CloseDC leaves the count at 1 and the
    // second brings it to 0, which frees the record.
    if (record->openDCs > 0)
        system.Records().retired.insert(record);
    else
        FreeRecord(record);
}

void FreeRetiredRecordIfUnused(WindowRecord* record)
{
    // The erase is also the test: it removes nothing for a live window, whose record therefore
    // stays when its last DC closes.
    if (record->openDCs == 0 && TheWindowSystem().Records().retired.erase(record) != 0)
        FreeRecord(record);
}

void FreeWindowRecords(WindowSystem& system)
{
    // Retiring takes a record out of `windows` before it can enter `retired`, so none is freed
    // twice. Open DCs hold nothing back here.
    for (WindowRecord* record : system.Records().windows)
        FreeRecord(record);
    for (WindowRecord* record : system.Records().retired)
        FreeRecord(record);
    system.Records().windows.clear();
    system.Records().live.clear();
    system.Records().retired.clear();
}

BOOL IsWindow(HWND window) { return RecordOf(window) ? TRUE : FALSE; }

DriverWindow* DriverWindowOf(HWND window)
{
    WindowRecord* record = RecordOf(window);
    return record ? record->shown.get() : nullptr;
}

DriverWindow* DriverWindowOf(HWND window, WindowKind kind)
{
    WindowRecord* record = RecordOf(window);
    return record && record->kind == kind ? record->shown.get() : nullptr;
}

HWND ParentWindow(HWND window)
{
    WindowRecord* record = RecordOf(window);
    return record ? HandleOf(record->parent) : nullptr;
}

HWND TopLevelWindow(HWND window)
{
    WindowRecord* record = RecordOf(window);
    // Stops at the record without a parent, so a top-level window gives itself.
    while (record && record->parent)
        record = record->parent;
    return record ? HandleOf(record) : nullptr;
}

AccessibleTable* AccessibleTableOf(HWND window)
{
    WindowRecord* record = RecordOf(window);
    return record ? record->accessibleTable : nullptr;
}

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
