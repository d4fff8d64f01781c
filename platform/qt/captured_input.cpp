// Input while a window holds the mouse capture.
//
// On the desktop this program comes from, a drag loop takes only mouse
// messages: keys typed meanwhile wait in the queue until its handler
// returns, and reach neither the menu bar nor a shortcut. Mouse input that
// reaches another of the program's widgets is the capture's, in its client
// coordinates, so capture works alike where the host grabs the pointer for
// it and where it does not. A popup that opens, or the program losing the
// focus to another, takes the capture away: its drag ends at once.
#include "platform/windows/capture.h"
#include "platform/qt/qt_driver.h"
#include "platform/qt/window_widgets.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>
#include <QWidget>

namespace {

// A key goes to the window with the keyboard focus, as any key does, or to
// the capture's when the focus is on no window of ours.
void HoldKey(HWND holder, QKeyEvent* event)
{
    const HWND focus = WindowOfWidget(QApplication::focusWidget());
    PostKeyMessage(IsWindow(focus) ? focus : holder, event, event->type() == QEvent::KeyPress);
}

// Mouse input while a window holds the capture is the capture's wherever it
// is; a popup keeps its own. A move is taken where Qt first shows it, on the
// top-level window, so that Qt does not look for the widget under the
// pointer and send it through the widgets' filters at every step of a drag.
// A press or a release goes Qt's whole way, as its own grab ends with them,
// and is taken when it reaches a widget other than the capture's.
bool RouteMouse(HWND holder, QObject* watched, QMouseEvent* event)
{
    QWidget* target = WidgetOfWindow(holder);
    if (target == nullptr || QApplication::activePopupWidget() != nullptr)
        return false;
    QPointF at;
    if (watched->isWindowType()) {
        if (event->type() != QEvent::MouseMove)
            return false;
        QWidget* topLevel = target->window();
        at = watched == topLevel->windowHandle() ? target->mapFrom(topLevel, event->position())
                                                 : target->mapFromGlobal(event->globalPosition());
        NotePointerPosition(event->globalPosition().toPoint());  // the pointer watcher will not see it
    } else {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget == nullptr || widget == target)
            return false;
        at = target->mapFromGlobal(event->globalPosition());
    }
    PostMouseMessage(holder, event, at);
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
    // Only the events the capture changes ask whether a window holds it.
    static bool ConcernsCapture(QEvent::Type type)
    {
        switch (type) {
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Show:
        case QEvent::ApplicationStateChange:
            return true;
        default:
            return false;
        }
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!ConcernsCapture(event->type()))
            return false;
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

void WatchCapturedInput(QObject* hooks)
{
    QCoreApplication::instance()->installEventFilter(new CapturedInputFilter(hooks));
}
