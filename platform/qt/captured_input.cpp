// Input while a window holds the mouse capture.
//
// On the desktop this program comes from, a drag loop takes only mouse
// messages: keys typed meanwhile wait in the queue until its handler
// returns, and reach neither the menu bar nor a shortcut. Mouse input that
// reaches another of the program's widgets is the capture's, in its client
// coordinates, so capture works alike where the host grabs the pointer for
// it and where it does not. A popup that opens, or the program losing the
// focus to another, takes the capture away: its drag ends at once.
#include "platform/qt/window_record.h"
#include "platform/qt/window_widgets.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

WORD ClientCoordinate(qreal value)
{
    return static_cast<WORD>(static_cast<int16_t>(std::clamp(static_cast<int>(std::floor(value)), INT16_MIN, INT16_MAX)));
}

UINT MouseMessage(const QMouseEvent* event)
{
    const bool down = event->type() != QEvent::MouseButtonRelease;
    switch (event->type() == QEvent::MouseMove ? Qt::NoButton : event->button()) {
    case Qt::NoButton:
        return WM_MOUSEMOVE;
    case Qt::LeftButton:
        return down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    case Qt::RightButton:
        return down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    case Qt::MiddleButton:
        return down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
    default:
        return WM_NULL;
    }
}

WPARAM MouseKeyState(const QMouseEvent* event)
{
    const Qt::MouseButtons buttons = event->buttons();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    return static_cast<WPARAM>(((buttons & Qt::LeftButton) ? MK_LBUTTON : 0) |
                               ((buttons & Qt::RightButton) ? MK_RBUTTON : 0) |
                               ((buttons & Qt::MiddleButton) ? MK_MBUTTON : 0) |
                               ((modifiers & Qt::ShiftModifier) ? MK_SHIFT : 0) |
                               ((modifiers & Qt::ControlModifier) ? MK_CONTROL : 0));
}

// A key goes to the window with the keyboard focus, as any key does, or to
// the capture's when the focus is on no window of ours.
void HoldKey(HWND holder, QKeyEvent* event)
{
    const HWND focus = WindowOfWidget(QApplication::focusWidget());
    PostKeyMessage(IsWindow(focus) ? focus : holder, event, event->type() == QEvent::KeyPress);
}

// Mouse input on another widget becomes the capture's; a popup keeps its own.
bool RouteMouse(HWND holder, QObject* watched, QMouseEvent* event)
{
    QWidget* target = WidgetOfWindow(holder);
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || widget == target || target == nullptr || QApplication::activePopupWidget() != nullptr)
        return false;
    const UINT message = MouseMessage(event);
    if (message != WM_NULL) {
        const QPointF at = target->mapFromGlobal(event->globalPosition());
        PostInputMessage(holder, message, MouseKeyState(event),
                         MAKELPARAM(ClientCoordinate(at.x()), ClientCoordinate(at.y())), event->modifiers());
    }
    event->accept();
    return true;
}

bool IsPopup(QObject* watched)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    return widget && widget->windowType() == Qt::Popup;
}

class CapturedInputFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const HWND holder = GetCapture();
        if (holder == nullptr)
            return false;
        switch (event->type()) {
        case QEvent::ShortcutOverride:
            event->accept();
            return true;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            if (!watched->isWidgetType())
                return false;
            HoldKey(holder, static_cast<QKeyEvent*>(event));
            event->accept();
            return true;
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            if (event->type() == QEvent::MouseButtonRelease)
                WakeMessageWait();  // the queue looks at the button again
            return RouteMouse(holder, watched, static_cast<QMouseEvent*>(event));
        case QEvent::Show:
            if (IsPopup(watched))
                EndCaptureDragNow();
            return false;
        case QEvent::ApplicationStateChange:
            if (static_cast<QApplicationStateChangeEvent*>(event)->applicationState() != Qt::ApplicationActive)
                EndCaptureDragNow();
            return false;
        default:
            return false;
        }
    }
};

}  // namespace

void WatchCapturedInput()
{
    static bool watching = false;
    if (watching || QCoreApplication::instance() == nullptr)
        return;
    QCoreApplication::instance()->installEventFilter(new CapturedInputFilter(QCoreApplication::instance()));
    watching = true;
}
