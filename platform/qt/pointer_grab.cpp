// The pointer: where it was last seen, the buttons down, and the grab for
// the mouse capture.
//
// The position is the last one Qt reported with any pointer event, so it
// works where the system will not say where the pointer is (Wayland, the
// offscreen platform). Until the first, the host is asked once and its
// answer kept: on X11 each asking is a round trip to the server, and every
// message is stamped with the position, a paint of each new window among
// them.
//
// The capture asks the host for a grab only where the host gives one to
// ordinary windows. Wayland gives it to popups alone, and keeps sending the
// pointer to the surface the button went down on while it is held. Either
// way, mouse input that reaches another widget while a window holds the
// capture is that window's (captured_input.cpp).
#include "platform/qt/qt_driver.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>

#include <algorithm>

namespace {

int16_t Clamp16(int value) { return static_cast<int16_t>(std::clamp(value, INT16_MIN, INT16_MAX)); }

// Wayland and the offscreen platform grab the pointer for popups alone, and
// say so each time they are asked for more.
bool HostGrabsForWindows()
{
    const QString platform = QGuiApplication::platformName();
    return !platform.startsWith(QLatin1String("wayland")) && platform != QLatin1String("offscreen");
}

}  // namespace

void NotePointerPosition(const QPoint& global)
{
    if (QtDriver* driver = QtDriver::Running()) {
        driver->pointerSeen = true;
        driver->lastPointer = global;
    }
}

POINT QtDriver::PointerPosition()
{
    if (!pointerSeen) {
        pointerSeen = true;
        lastPointer = QCursor::pos();
    }
    return POINT{Clamp16(lastPointer.x()), Clamp16(lastPointer.y())};
}

POINT QtDriver::ScreenToClient(HWND window, POINT screen)
{
    const QPoint local = WidgetOfWindow(window)->mapFromGlobal(QPoint(screen.x, screen.y));
    return POINT{Clamp16(local.x()), Clamp16(local.y())};
}

InputState QtDriver::InputDown()
{
    const Qt::MouseButtons buttons = QGuiApplication::mouseButtons();
    const Qt::KeyboardModifiers modifiers = QGuiApplication::keyboardModifiers();
    InputState down;
    down.buttons = static_cast<WPARAM>(((buttons & Qt::LeftButton) ? MK_LBUTTON : 0) |
                                       ((buttons & Qt::RightButton) ? MK_RBUTTON : 0) |
                                       ((buttons & Qt::MiddleButton) ? MK_MBUTTON : 0) |
                                       ((modifiers & Qt::ShiftModifier) ? MK_SHIFT : 0) |
                                       ((modifiers & Qt::ControlModifier) ? MK_CONTROL : 0));
    down.modifiers = KeyStateOf(modifiers);
    return down;
}

void QtDriver::GrabPointer(HWND window)
{
    if (!HostGrabsForWindows())
        return;
    QWidget* widget = WidgetOfWindow(window);
    widget->grabMouse();
    grabbing = widget;
}

void QtDriver::ReleasePointer()
{
    if (grabbing)
        grabbing->releaseMouse();
    grabbing = nullptr;
}
