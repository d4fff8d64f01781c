// Where the pointer is: the driver says, in screen coordinates.
#include "platform/windows/window_record.h"
#include "platform/windows/window_system.h"

// Without a running window system, or with a null point, it fails and writes nothing.
BOOL GetCursorPos(POINT* point)
{
    WindowSystem* system = RunningWindowSystem();
    if (point == nullptr || system == nullptr)
        return FALSE;
    *point = system->Driver().PointerPosition();
    return TRUE;
}

void ScreenToClient(HWND window, POINT* point)
{
    // The point is converted in place; an unknown window leaves it as it was.
    if (RecordOf(window) == nullptr || point == nullptr)
        return;
    *point = TheWindowSystem().Driver().ScreenToClient(window, *point);
}
