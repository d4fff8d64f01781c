/*
 * Keeps the one pointer to the running window system and starts, hands out and ends the object
 * behind it; starting ends an earlier one first, so at most one runs.
 */
#include "platform/windows/window_system.h"

#include "platform/graphics/device_context.h"

#include <cstdlib>

namespace {

WindowSystem* running = nullptr;
char instanceToken;

bool WindowWithin(HWND window, HWND ancestor)
{
    WindowRecord* record = RecordOf(window);
    return record && IsWithin(record, RecordOf(ancestor));
}

}  // namespace

WindowSystem::WindowSystem(std::unique_ptr<WindowDriver> driver) : queue_(&WindowWithin), driver_(std::move(driver)) {}

WindowSystem::~WindowSystem()
{
    for (const HDC dc : DCsOwnedBy(nullptr))
        DeleteBitmapDC(dc);
    FreeWindowRecords(*this);
}

HINSTANCE StartWindowSystem(std::unique_ptr<WindowDriver> driver)
{
    StopWindowSystem();
    running = new WindowSystem(std::move(driver));
    return WindowSystemInstance();
}

HINSTANCE WindowSystemInstance() { return reinterpret_cast<HINSTANCE>(&instanceToken); }

void StopWindowSystem()
{
    // The pointer is cleared before the delete, so whatever the destructor reaches finds no
    // running system through it. That is why FreeWindowRecords is handed the system as an
    // argument.
    WindowSystem* ending = running;
    running = nullptr;
    delete ending;
}

WindowSystem* RunningWindowSystem() { return running; }

WindowDriver* RunningDriver() { return running ? &running->Driver() : nullptr; }

WindowSystem& TheWindowSystem()
{
    if (running == nullptr)
        std::abort();  // a service that needs windows before StartWindowSystem
    return *running;
}
