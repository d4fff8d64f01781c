// The pointer: where it was last seen, and the mouse capture.
//
// The position is the last one Qt reported with any pointer event, so it
// works where the system will not say where the pointer is (Wayland, the
// offscreen platform).
//
// The capture asks the host for a grab only where the host gives one to
// ordinary windows. Wayland gives it to popups alone, and keeps sending the
// pointer to the surface the button went down on while it is held. Either
// way, mouse input that reaches another widget while a window holds the
// capture is that window's (captured_input.cpp).
#include "platform/capture.h"
#include "platform/qt/window_record.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>

#include <algorithm>

namespace {

bool pointerSeen = false;
QPoint lastPointer;
QPointer<QWidget> grabbing;

int16_t Clamp16(int value) { return static_cast<int16_t>(std::clamp(value, INT16_MIN, INT16_MAX)); }

// Wayland and the offscreen platform grab the pointer for popups alone, and
// say so each time they are asked for more.
bool HostGrabsForWindows()
{
    const QString platform = QGuiApplication::platformName();
    return !platform.startsWith(QLatin1String("wayland")) && platform != QLatin1String("offscreen");
}

WPARAM MouseButtonsDown()
{
    const Qt::MouseButtons buttons = QGuiApplication::mouseButtons();
    const Qt::KeyboardModifiers modifiers = QGuiApplication::keyboardModifiers();
    return static_cast<WPARAM>(((buttons & Qt::LeftButton) ? MK_LBUTTON : 0) |
                               ((buttons & Qt::RightButton) ? MK_RBUTTON : 0) |
                               ((buttons & Qt::MiddleButton) ? MK_MBUTTON : 0) |
                               ((modifiers & Qt::ShiftModifier) ? MK_SHIFT : 0) |
                               ((modifiers & Qt::ControlModifier) ? MK_CONTROL : 0));
}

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
    if (HostGrabsForWindows()) {
        record->widget->grabMouse();
        grabbing = record->widget;
    }
    NoteCaptureHolder(window);
    return previous;
}

BOOL ReleaseCapture()
{
    if (grabbing)
        grabbing->releaseMouse();
    grabbing = nullptr;
    NoteCaptureHolder(nullptr);
    return TRUE;
}

HWND GetCapture()
{
    const HWND holder = CaptureHolder();
    return IsWindow(holder) ? holder : nullptr;
}

void ForgetCapture(HWND window)
{
    if (CaptureHolder() != window)
        return;
    EndCaptureOfVanishedWindow();
    ReleaseCapture();
}

void EndCaptureIfButtonUp()
{
    if (!(QGuiApplication::mouseButtons() & Qt::LeftButton))
        EndCaptureDragNow();
}

void EndCaptureDragNow()
{
    const HWND holder = GetCapture();
    if (holder == nullptr)
        return;
    POINT at{0, 0};
    GetCursorPos(&at);
    ScreenToClient(holder, &at);
    EndCaptureDrag(at, MouseButtonsDown(), KeyStateOf(QGuiApplication::keyboardModifiers()));
}
