// The pointer: where it was last seen, and the mouse capture.
//
// The position is the last one Qt reported with any pointer event, so it
// works where the system will not say where the pointer is (Wayland, the
// offscreen platform).
#include "platform/qt/window_record.h"

#include <QCursor>
#include <QWidget>

#include <algorithm>

namespace {

bool pointerSeen = false;
QPoint lastPointer;
HWND captured = nullptr;

int16_t Clamp16(int value) { return static_cast<int16_t>(std::clamp(value, INT16_MIN, INT16_MAX)); }

}  // namespace

void NotePointerPosition(const QPoint& global)
{
    pointerSeen = true;
    lastPointer = global;
}

BOOL GetCursorPos(POINT* point)
{
    if (point == nullptr)
        return FALSE;
    const QPoint at = pointerSeen ? lastPointer : QCursor::pos();
    *point = POINT{Clamp16(at.x()), Clamp16(at.y())};
    return TRUE;
}

void ScreenToClient(HWND window, POINT* point)
{
    WindowRecord* record = RecordOf(window);
    if (record == nullptr || point == nullptr)
        return;
    const QPoint local = record->widget->mapFromGlobal(QPoint(point->x, point->y));
    *point = POINT{Clamp16(local.x()), Clamp16(local.y())};
}

HWND SetCapture(HWND window)
{
    WindowRecord* record = RecordOf(window);
    if (record == nullptr)
        return nullptr;
    const HWND previous = GetCapture();
    if (previous && previous != window)
        ReleaseCapture();
    record->widget->grabMouse();
    captured = window;
    return previous;
}

BOOL ReleaseCapture()
{
    if (WindowRecord* record = RecordOf(captured))
        record->widget->releaseMouse();
    captured = nullptr;
    return TRUE;
}

HWND GetCapture() { return IsWindow(captured) ? captured : nullptr; }

void ForgetCapture(HWND window)
{
    if (captured == window)
        ReleaseCapture();
}
