// A window's pixels: its backing store, the device contexts on it, and
// invalidation and repainting.
//
// A DC from GetDC shows each figure as soon as it is drawn (a synchronous
// repaint of just the touched rectangle); a paint DC's work is shown when
// EndPaint asks for an update of the painted part.
#include "platform/qt/gdi_surface.h"
#include "platform/qt/window_record.h"

#include <QPainter>
#include <QWidget>

#include <cmath>
#include <unordered_map>

namespace {

constexpr QRgb WindowColour = 0xFFFFFFFF;  // the system window colour, white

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

RECT ToRECT(const QRect& rect)
{
    return RECT{static_cast<int16_t>(rect.left()), static_cast<int16_t>(rect.top()),
                static_cast<int16_t>(rect.right() + 1), static_cast<int16_t>(rect.bottom() + 1)};
}

HDC OpenDC(WindowRecord* record, std::function<void(const QRect&)> touched)
{
    HDC dc = CreateImageDC(&record->image, std::move(touched));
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
    DeleteImageDC(dc);
    --record->openDCs;
    FreeRetiredRecordIfUnused(record);
}

}  // namespace

void FitBackingStore(WindowRecord* record)
{
    QWidget* widget = record->widget;
    const qreal ratio = widget->devicePixelRatioF();
    const QSize pixels(static_cast<int>(std::ceil(widget->width() * ratio)),
                       static_cast<int>(std::ceil(widget->height() * ratio)));
    if (!record->image.isNull() && record->image.size() == pixels && record->image.devicePixelRatio() == ratio)
        return;
    QImage image(pixels, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(WindowColour);
    record->image = std::move(image);  // open DCs keep painting on record->image
    record->invalid = ClientBounds(record);
    record->erase = false;  // already the window colour
    WakeMessageWait();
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

HDC GetDC(HWND window)
{
    WindowRecord* record = SurfaceOf(window);
    if (record == nullptr)
        return nullptr;
    return OpenDC(record, [window](const QRect& rect) {
        WindowRecord* shown = SurfaceOf(window);
        if (shown && shown->widget->isVisible())
            shown->widget->repaint(rect);
    });
}

int ReleaseDC(HWND, HDC dc)
{
    if (OpenDCs().count(dc) == 0)
        return 0;
    CloseDC(dc);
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
    if (record->erase && !area.isEmpty()) {
        QPainter painter(&record->image);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(area, QColor::fromRgb(WindowColour));
    }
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
