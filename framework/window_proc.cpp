// The framework's window procedure: paint, close and destroy handling, the
// response tables, and the routing of menu commands.
#include "framework/window_proc.h"

#include "framework/twindow.h"
#include "platform/window_manager.h"

namespace {

void PaintWindow(TWindow* object, HWND window)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    if (dc)
        object->Paint(dc, paint);
    EndPaint(window, &paint);
}

// A menu command goes to the window's command target (a frame's active MDI
// child), and then up through its parents until one answers.
void RouteCommand(TWindow* object, TMessage& msg)
{
    const UINT id = msg.WParam;
    for (TWindow* w = object->CommandTarget(); w; w = w->Parent) {
        if (w->Respond(ResponseKind::Command, id, msg))
            return;
    }
}

LRESULT FrameworkWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    TWindow* object = WindowObjectOf(window);
    if (object == nullptr)
        return 0;
    TMessage msg = MakeTMessage(window, message, wParam, lParam);
    switch (message) {
    case WM_DESTROY:
        object->HWindow = nullptr;
        return 0;
    case WM_PAINT:
        PaintWindow(object, window);
        return 0;
    case WM_COMMAND:
        RouteCommand(object, msg);
        return msg.Result;
    default:
        break;
    }
    if (object->Respond(ResponseKind::Message, message, msg))
        return msg.Result;
    if (message == WM_CLOSE)
        object->CloseWindow();
    return msg.Result;
}

}  // namespace

void AttachWindow(TWindow* object, HWND window)
{
    object->HWindow = window;
    SetWindowProc(window, FrameworkWindowProc, object);
}

TWindow* WindowObjectOf(HWND window) { return static_cast<TWindow*>(GetWindowData(window)); }
