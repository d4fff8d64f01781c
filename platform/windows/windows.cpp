// Making, showing, captioning and destroying windows: the records and their
// order; what shows them is the driver's.
#include "platform/window_manager.h"
#include "platform/windows/driver_reports.h"
#include "platform/windows/mdi_rules.h"
#include "platform/windows/window_record.h"
#include "platform/windows/window_system.h"

#include <algorithm>

namespace {

// Windows inside `record`, innermost first, then `record` itself.
std::vector<WindowRecord*> WindowsToDestroy(WindowRecord* record)
{
    // Most windows hold none; walking every window left for each one closed
    // would make Close All's work grow with the square of the windows.
    if (record->liveChildren == 0)
        return {record};
    std::vector<WindowRecord*> doomed;
    for (WindowRecord* other : LiveWindows()) {
        // NOLINTNEXTLINE(readability-suspicious-call-argument): asks whether `other` lies within `record`
        if (other != record && IsWithin(other, record))
            doomed.push_back(other);
    }
    std::stable_sort(doomed.begin(), doomed.end(), [](const WindowRecord* a, const WindowRecord* b) {
        int depthA = 0, depthB = 0;
        for (const WindowRecord* r = a; r; r = r->parent)
            ++depthA;
        for (const WindowRecord* r = b; r; r = r->parent)
            ++depthB;
        return depthA > depthB;
    });
    doomed.push_back(record);
    return doomed;
}

// A record for a new window, shown by the driver; 0 when the driver cannot.
HWND MadeWindow(WindowRecord* parent, const NewWindow& what)
{
    const WindowKind kind = what.kind;
    WindowRecord* record = NewWindowRecord(kind, parent);
    if (kind == WindowKind::MDIChild)
        parent->children.Add(HandleOf(record));
    if (kind == WindowKind::MDIClient)
        record->showState = ShowState::Normal;
    record->shown = TheWindowSystem().Driver().Make(HandleOf(record), what);
    if (record->shown == nullptr) {
        RetireWindowRecord(record);
        return nullptr;
    }
    // A child gets its backing store when it is shown at its size.
    if (kind == WindowKind::Surface)
        FitBackingStore(record);
    return HandleOf(record);
}

WindowDriver& Driver() { return TheWindowSystem().Driver(); }

}  // namespace

HWND CreateFrameWindow(LPCSTR caption)
{
    if (RunningWindowSystem() == nullptr)
        return nullptr;
    return MadeWindow(nullptr, {WindowKind::Frame, nullptr, caption});
}

HWND CreateSurfaceWindow(LPCSTR caption)
{
    if (RunningWindowSystem() == nullptr)
        return nullptr;
    return MadeWindow(nullptr, {WindowKind::Surface, nullptr, caption});
}

HWND CreateMDIClientWindow(HWND frame)
{
    WindowRecord* frameRecord = RecordOf(frame);
    if (frameRecord == nullptr || frameRecord->kind != WindowKind::Frame)
        return nullptr;
    return MadeWindow(frameRecord, {WindowKind::MDIClient, frame});
}

HWND CreateMDIChildWindow(HWND client, LPCSTR caption)
{
    WindowRecord* clientRecord = RecordOf(client);
    if (clientRecord == nullptr || clientRecord->kind != WindowKind::MDIClient)
        return nullptr;
    const HWND child =
        MadeWindow(clientRecord, {WindowKind::MDIChild, client, caption, clientRecord->childrenMade, NewChildSize(client)});
    if (child != nullptr)
        ++clientRecord->childrenMade;
    return child;
}

BOOL DestroyWindow(HWND window)
{
    WindowRecord* record = RecordOf(window);
    // A dialog box ends with EndDialog: its widgets belong to the loop that
    // runs it, which would be left holding a deleted dialog.
    if (record == nullptr || record->kind == WindowKind::Dialog)
        return FALSE;
    if (record->kind == WindowKind::MDIChild)
        HandOnActivation(record);
    std::unique_ptr<DriverWindow> shown;
    for (WindowRecord* doomed : WindowsToDestroy(record)) {
        const HWND handle = HandleOf(doomed);
        if (doomed->procedure)
            doomed->procedure(handle, WM_DESTROY, 0, 0);
        TheWindowSystem().Queue().Purge(handle);
        ForgetCapture(handle);
        if (doomed == record)
            shown = std::move(record->shown);  // its widgets go once every record has
        RetireWindowRecord(doomed);
    }
    Driver().Unmake(std::move(shown));
    return TRUE;
}

BOOL IsIconic(HWND window)
{
    WindowRecord* record = RecordOf(window);
    if (record == nullptr)
        return FALSE;
    if (record->kind == WindowKind::MDIChild)
        return record->parent->children.StateOf(window) == ShowState::Minimized ? TRUE : FALSE;
    return Driver().IsMinimized(window) ? TRUE : FALSE;
}

BOOL SetWindowText(HWND window, LPCSTR text)
{
    if (RecordOf(window) == nullptr)
        return FALSE;
    Driver().SetCaption(window, text);
    return TRUE;
}

namespace {

// A surface has its backing store while it can be seen: a minimised one
// gives it back, and gets a new one, and a full repaint, when shown again.
void FitBackingStoreToState(WindowRecord* record, ShowState state)
{
    if (record->kind != WindowKind::MDIChild && record->kind != WindowKind::Surface)
        return;
    if (state == ShowState::Minimized)
        DropBackingStore(record);
    else if (state != ShowState::Hidden)
        FitBackingStore(record);
}

}  // namespace

// Showing an MDI child makes it the active child.
BOOL ShowWindow(HWND window, int showCommand)
{
    WindowRecord* record = RecordOf(window);
    if (record == nullptr)
        return FALSE;
    const ShowState state = ShowStateOf(showCommand);
    if (record->kind == WindowKind::MDIChild)
        record->parent->children.SetState(window, state);
    else
        record->showState = state;
    const bool wasVisible = Driver().Show(window, showCommand);
    FitBackingStoreToState(record, state);
    if (record->kind == WindowKind::MDIChild && state != ShowState::Hidden)
        ActivateChild(record->parent, window);
    return wasVisible ? TRUE : FALSE;
}

// ---- What the driver reports of surfaces --------------------------------------------

namespace {

WindowRecord* SurfaceRecord(HWND window)
{
    WindowRecord* record = RecordOf(window);
    return record && (record->kind == WindowKind::MDIChild || record->kind == WindowKind::Surface) ? record : nullptr;
}

}  // namespace

void ReportSurfaceShown(HWND window)
{
    if (WindowRecord* record = SurfaceRecord(window))
        FitBackingStore(record);
}

void ReportSurfaceHidden(HWND window, bool minimized)
{
    WindowRecord* record = SurfaceRecord(window);
    if (record && minimized)
        DropBackingStore(record);
}

void ReportSurfaceResized(HWND window)
{
    if (WindowRecord* record = SurfaceRecord(window))
        FitBackingStore(record);
}

const Bitmap* BeginShowingSurface(HWND window, double ratio)
{
    WindowRecord* record = SurfaceRecord(window);
    if (record == nullptr)
        return nullptr;
    if (record->bitmap.ratio != ratio)
        FitBackingStore(record);  // moved to a screen of another pixel ratio
    SettleOwedFills(record);
    return &record->bitmap;
}
