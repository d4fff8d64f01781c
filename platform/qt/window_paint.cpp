// A window's pixels: its backing store, the device contexts on it, and
// invalidation, repainting and the flush to the screen.
//
// A DC from GetDC paints into the backing store at once; what it touched is
// merged per window and shown at most once per display frame while a handler
// runs, when the DC is released, and always before the queue waits. A paint DC's work
// is shown when EndPaint asks for an update of the painted part.
#include "platform/device_context.h"
#include "platform/painter.h"
#include "platform/qt/window_record.h"
#include "platform/touched_areas.h"

#include <QImage>
#include <QWidget>

#include <cmath>
#include <unordered_map>

namespace {

constexpr uint32_t WindowColour = OpaquePixel(255, 255, 255);  // the system window colour, white

// Which window each open DC paints on.
std::unordered_map<HDC, WindowRecord*>& OpenDCs()
{
    static std::unordered_map<HDC, WindowRecord*> dcs;
    return dcs;
}

WindowRecord* SurfaceOf(HWND window)
{
    WindowRecord* record = RecordOf(window);
    if (record == nullptr || (record->kind != WindowKind::MDIChild && record->kind != WindowKind::Surface))
        return nullptr;
    return record;
}

QRect ClientBounds(const WindowRecord* record)
{
    return QRect(QPoint(0, 0), record->widget->size());
}

QRect ToQRect(const RECT& rect) { return QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1)); }
QRect ToQRect(const PixelArea& area) { return QRect(area.left, area.top, area.right - area.left, area.bottom - area.top); }
PixelArea ToArea(const QRect& rect) { return PixelArea{rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1}; }

RECT ToRECT(const QRect& rect)
{
    return RECT{static_cast<int16_t>(rect.left()), static_cast<int16_t>(rect.top()),
                static_cast<int16_t>(rect.right() + 1), static_cast<int16_t>(rect.bottom() + 1)};
}

HDC OpenDC(WindowRecord* record, std::function<void(const PixelArea&)> touched)
{
    HDC dc = CreateBitmapDC(&record->bitmap, std::move(touched));
    if (dc == nullptr)
        return nullptr;
    ++record->openDCs;
    OpenDCs()[dc] = record;
    return dc;
}

void CloseDC(HDC dc)
{
    auto it = OpenDCs().find(dc);
    if (it == OpenDCs().end())
        return;
    WindowRecord* record = it->second;
    OpenDCs().erase(it);
    DeleteBitmapDC(dc);
    --record->openDCs;
    FreeRetiredRecordIfUnused(record);
}

}  // namespace

QImage ImageOfBitmap(Bitmap& bitmap)
{
    if (bitmap.pixels.empty())
        return QImage();
    return QImage(reinterpret_cast<uchar*>(bitmap.pixels.data()), bitmap.width, bitmap.height,
                  static_cast<qsizetype>(bitmap.stride * sizeof(uint32_t)), QImage::Format_RGB32);
}

void FitBackingStore(WindowRecord* record)
{
    QWidget* widget = record->widget;
    const qreal ratio = widget->devicePixelRatioF();
    const int width = static_cast<int>(std::ceil(widget->width() * ratio));
    const int height = static_cast<int>(std::ceil(widget->height() * ratio));
    const Bitmap& old = record->bitmap;
    if (!old.pixels.empty() && old.width == width && old.height == height && old.ratio == ratio)
        return;
    record->bitmap = Bitmap::Filled(width, height, ratio, WindowColour);  // open DCs keep painting on it
    record->invalid = ClientBounds(record);
    record->erase = false;  // already the window colour
    WakeMessageWait();
}

void DropBackingStore(WindowRecord* record)
{
    record->bitmap = Bitmap{};  // open DCs paint on nothing meanwhile
    record->invalid = QRect();
    record->erase = false;
    ForgetTouched(HandleOf(record));
    MarkMemoryFreed();
}

WindowRecord* WindowNeedingPaint(HWND filter)
{
    WindowRecord* within = RecordOf(filter);
    for (WindowRecord* record : LiveWindows()) {
        if (!record->invalid.isEmpty() && (filter == nullptr || IsWithin(record, within)))
            return record;
    }
    return nullptr;
}

void FlushTouchedAreas(Flush when)
{
    for (const auto& [window, area] : TakeTouched()) {
        WindowRecord* shown = SurfaceOf(window);
        if (shown == nullptr || !shown->widget->isVisible())
            continue;
        if (when == Flush::Now)
            shown->widget->repaint(ToQRect(area));
        else
            shown->widget->update(ToQRect(area));
    }
    StartFrame();
}

HDC GetDC(HWND window)
{
    WindowRecord* record = SurfaceOf(window);
    if (record == nullptr)
        return nullptr;
    return OpenDC(record, [window](const PixelArea& area) {
        NoteTouched(window, area);
        // A handler that paints for longer than a frame without letting the
        // queue wait still shows its work, a frame at a time.
        if (FrameOver())
            FlushTouchedAreas(Flush::Now);
    });
}

// The handler is done with this DC: what it painted is shown now, in one
// repaint of the merged area.
int ReleaseDC(HWND, HDC dc)
{
    if (OpenDCs().count(dc) == 0)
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
    const QRect area = record->invalid & ClientBounds(record);
    if (record->erase && !area.isEmpty())
        Painter(record->bitmap).Fill(ToArea(area), WindowColour);
    record->invalid = QRect();
    record->erase = false;
    HDC dc = OpenDC(record, {});
    *paint = PAINTSTRUCT{dc, FALSE, ToRECT(area)};
    return dc;
}

void EndPaint(HWND window, const PAINTSTRUCT* paint)
{
    if (paint == nullptr)
        return;
    CloseDC(paint->hdc);
    if (WindowRecord* record = SurfaceOf(window))
        record->widget->update(ToQRect(paint->rcPaint));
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
    const QRect area = (rect ? ToQRect(*rect) : ClientBounds(record)) & ClientBounds(record);
    if (area.isEmpty())
        return TRUE;
    record->invalid |= area;
    record->erase = record->erase || erase;
    WakeMessageWait();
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
