// A window's pixels: its backing store, the device contexts on it, and
// invalidation, repainting and the flush to the screen.
//
// A DC from GetDC paints into the backing store at once; what it touched is
// merged per window and shown at most once per display frame while a handler
// runs, when the DC is released, and always before the queue waits. A paint DC's work
// is shown when EndPaint asks for an update of the painted part.
#include "platform/graphics/device_context.h"
#include "platform/graphics/painter.h"
#include "platform/windows/window_record.h"
#include "platform/windows/window_system.h"

#include <cmath>

namespace {

constexpr uint32_t WindowColour = OpaquePixel(255, 255, 255);  // the system window colour, white

WindowRecord* SurfaceOf(HWND window)
{
    WindowRecord* record = RecordOf(window);
    if (record == nullptr || (record->kind != WindowKind::MDIChild && record->kind != WindowKind::Surface))
        return nullptr;
    return record;
}

// A surface with a backing store has the size it was fitted to; the driver
// says so when it changes.
PixelArea ClientBounds(WindowRecord* record)
{
    const SurfaceSize size = record->bitmap.pixels.empty() ? ClientSizeOf(record) : record->clientSize;
    return PixelArea{0, 0, size.width, size.height};
}

// The pixels a RECT names; one given right to left or bottom to top counts
// as though its corners were swapped.
PixelArea AreaOf(const RECT& rect)
{
    PixelArea area{rect.left, rect.top, rect.right, rect.bottom};
    if (rect.right < rect.left)
        area.left = rect.right - 1, area.right = rect.left + 1;
    if (rect.bottom < rect.top)
        area.top = rect.bottom - 1, area.bottom = rect.top + 1;
    return area;
}

RECT ToRECT(const PixelArea& area)
{
    return RECT{static_cast<int16_t>(area.left), static_cast<int16_t>(area.top), static_cast<int16_t>(area.right),
                static_cast<int16_t>(area.bottom)};
}

HDC OpenDC(WindowRecord* record, std::function<void(const PixelArea&)> touched)
{
    SettleOwedFills(record);
    HDC dc = CreateBitmapDC(&record->bitmap, std::move(touched), record);
    if (dc == nullptr)
        return nullptr;
    ++record->openDCs;
    return dc;
}

void CloseDC(HDC dc)
{
    // A window's DC names its record, which lives while the DC does.
    auto* record = static_cast<WindowRecord*>(const_cast<void*>(OwnerOfDC(dc)));
    if (RunningWindowSystem() == nullptr || record == nullptr)
        return;
    DeleteBitmapDC(dc);
    --record->openDCs;
    FreeRetiredRecordIfUnused(record);
}

}  // namespace

void SettleOwedFills(WindowRecord* record)
{
    for (const HDC dc : DCsOwnedBy(record))
        SettleOwedFill(dc);
}

void FitBackingStore(WindowRecord* record)
{
    const SurfaceSize size = ClientSizeOf(record);
    record->clientSize = size;
    const double ratio = size.ratio;
    const int width = static_cast<int>(std::ceil(size.width * ratio));
    const int height = static_cast<int>(std::ceil(size.height * ratio));
    const Bitmap& old = record->bitmap;
    if (!old.pixels.empty() && old.width == width && old.height == height && old.ratio == ratio)
        return;
    const bool resized = old.pixels.empty() || old.LogicalWidth() != size.width || old.LogicalHeight() != size.height;
    record->bitmap = Bitmap::Filled(width, height, ratio, WindowColour);  // open DCs keep painting on it
    record->invalid = PixelArea{0, 0, size.width, size.height};
    record->erase = false;  // already the window colour
    if (resized)
        QueueMessage(HandleOf(record), WM_SIZE, 0,
                     MAKELPARAM(static_cast<WORD>(size.width), static_cast<WORD>(size.height)), 0);
    WakeWaitingQueue();
}

void DropBackingStore(WindowRecord* record)
{
    record->bitmap = Bitmap{};  // open DCs paint on nothing meanwhile
    record->invalid = PixelArea{};
    record->erase = false;
    TheWindowSystem().Touched().Forget(HandleOf(record));
    MarkMemoryFreed();
}

bool ShowsOnScreen(WindowRecord* record)
{
    for (WindowRecord* r = record; r != nullptr; r = r->parent) {
        const bool child = r->kind == WindowKind::MDIChild;
        const ShowState state = child ? r->parent->children.StateOf(HandleOf(r)) : r->showState;
        if (state == ShowState::Hidden || (child && state == ShowState::Minimized))
            return false;
    }
    return true;
}

WindowRecord* WindowNeedingPaint(HWND filter)
{
    WindowRecord* within = RecordOf(filter);
    for (WindowRecord* record : LiveWindows()) {
        if (!record->invalid.Empty() && (filter == nullptr || IsWithin(record, within)))
            return record;
    }
    return nullptr;
}

void FlushTouchedAreas(Flush when)
{
    WindowSystem& system = TheWindowSystem();
    for (const auto& [window, area] : system.Touched().Take()) {
        WindowRecord* record = SurfaceOf(window);
        if (record == nullptr || !ShowsOnScreen(record))
            continue;
        system.Driver().Present(window, area, when == Flush::Now);
    }
    system.Touched().StartFrame();
}

HDC GetDC(HWND window)
{
    WindowRecord* record = SurfaceOf(window);
    if (record == nullptr)
        return nullptr;
    return OpenDC(record, [window](const PixelArea& area) {
        WindowSystem& system = TheWindowSystem();
        system.Touched().Note(window, area);
        // A handler that paints for longer than a frame without letting the
        // queue wait still shows its work, a frame at a time.
        if (system.Touched().FrameOver())
            FlushTouchedAreas(Flush::Now);
    });
}

// The handler is done with this DC: what it painted is shown now, in one
// repaint of the merged area.
int ReleaseDC(HWND, HDC dc)
{
    WindowSystem* system = RunningWindowSystem();
    if (system == nullptr || OwnerOfDC(dc) == nullptr)
        return 0;
    CloseDC(dc);
    FlushTouchedAreas(Flush::Now);
    return 1;
}

HDC BeginPaint(HWND window, PAINTSTRUCT* paint)
{
    WindowRecord* record = SurfaceOf(window);
    if (record == nullptr || paint == nullptr) {
        if (paint)
            *paint = PAINTSTRUCT{nullptr, FALSE, RECT{0, 0, 0, 0}};
        return nullptr;
    }
    const PixelArea area = record->invalid.Intersected(ClientBounds(record));
    const bool erase = record->erase && !area.Empty();
    record->invalid = PixelArea{};
    record->erase = false;
    HDC dc = OpenDC(record, {});
    ClipDC(dc, area);
    // Nothing reads what is painted here before EndPaint shows it.
    BatchFigures(dc);
    if (erase)
        OweFill(dc, area, WindowColour);
    *paint = PAINTSTRUCT{dc, FALSE, ToRECT(area)};
    return dc;
}

void EndPaint(HWND window, const PAINTSTRUCT* paint)
{
    if (paint == nullptr)
        return;
    CloseDC(paint->hdc);
    if (SurfaceOf(window) != nullptr)
        TheWindowSystem().Driver().Present(window, AreaOf(paint->rcPaint), false);
}

BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase)
{
    if (window == nullptr) {
        for (WindowRecord* record : LiveWindows()) {
            if (SurfaceOf(HandleOf(record)))
                InvalidateRect(HandleOf(record), rect, erase);
        }
        return TRUE;
    }
    WindowRecord* record = SurfaceOf(window);
    if (record == nullptr)
        return FALSE;
    const PixelArea bounds = ClientBounds(record);
    const PixelArea area = (rect ? AreaOf(*rect) : bounds).Intersected(bounds);
    if (area.Empty())
        return TRUE;
    record->invalid = record->invalid.United(area);
    record->erase = record->erase || erase;
    WakeWaitingQueue();
    return TRUE;
}

BOOL GetClientRect(HWND window, RECT* rect)
{
    WindowRecord* record = RecordOf(window);
    if (record == nullptr || rect == nullptr)
        return FALSE;
    *rect = ToRECT(ClientBounds(record));
    return TRUE;
}
