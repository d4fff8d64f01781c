// Making, showing, captioning and destroying windows: the records and their
// order; what shows them is the driver's.
#include "platform/window_manager.h"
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
template <class Make>
HWND MadeWindow(WindowKind kind, WindowRecord* parent, Make make)
{
    WindowRecord* record = NewWindowRecord(kind, parent);
    record->shown = make(HandleOf(record));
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
    return MadeWindow(WindowKind::Frame, nullptr, [caption](HWND made) { return Driver().MakeFrame(made, caption); });
}

HWND CreateSurfaceWindow(LPCSTR caption)
{
    if (RunningWindowSystem() == nullptr)
        return nullptr;
    return MadeWindow(WindowKind::Surface, nullptr,
                      [caption](HWND made) { return Driver().MakeSurface(made, caption); });
}

HWND CreateMDIClientWindow(HWND frame)
{
    WindowRecord* frameRecord = RecordOf(frame);
    if (frameRecord == nullptr || frameRecord->kind != WindowKind::Frame)
        return nullptr;
    return MadeWindow(WindowKind::MDIClient, frameRecord,
                      [frame](HWND made) { return Driver().MakeMDIClient(made, frame); });
}

HWND CreateMDIChildWindow(HWND client, LPCSTR caption)
{
    WindowRecord* clientRecord = RecordOf(client);
    if (clientRecord == nullptr || clientRecord->kind != WindowKind::MDIClient)
        return nullptr;
    const int place = clientRecord->childrenMade;
    const HWND child = MadeWindow(WindowKind::MDIChild, clientRecord, [client, caption, place](HWND made) {
        return Driver().MakeMDIChild(made, client, caption, place);
    });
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
        Driver().HandOnActivation(window);
    std::unique_ptr<DriverWindow> shown;
    for (WindowRecord* doomed : WindowsToDestroy(record)) {
        const HWND handle = HandleOf(doomed);
        if (doomed->procedure)
            doomed->procedure(handle, WM_DESTROY, 0, 0);
        TheWindowSystem().queue.Purge(handle);
        ForgetCapture(handle);
        if (doomed == record)
            shown = std::move(record->shown);  // its widgets go once every record has
        RetireWindowRecord(doomed);
    }
    Driver().Unmake(std::move(shown));
    return TRUE;
}

BOOL IsIconic(HWND window) { return RecordOf(window) && Driver().IsMinimized(window) ? TRUE : FALSE; }

void BeginDestroyingWindows()
{
    if (RunningWindowSystem())
        Driver().BeginDestroyingWindows();
}

void EndDestroyingWindows()
{
    if (RunningWindowSystem())
        Driver().EndDestroyingWindows();
}

BOOL SetWindowText(HWND window, LPCSTR text)
{
    if (RecordOf(window) == nullptr)
        return FALSE;
    Driver().SetCaption(window, text);
    return TRUE;
}

BOOL ShowWindow(HWND window, int showCommand)
{
    if (RecordOf(window) == nullptr)
        return FALSE;
    return Driver().Show(window, showCommand) ? TRUE : FALSE;
}
