// The MDI client's operations and a frame's menus, for the framework. The
// arranging and activating is the driver's; the window menu's list of
// children is kept here.
#include "platform/windows/window_list.h"
#include "platform/window_manager.h"
#include "platform/windows/window_record.h"
#include "platform/windows/window_system.h"

namespace {

// The driver, for a live MDI client.
WindowDriver* DriverOfClient(HWND client)
{
    WindowRecord* record = RecordOf(client);
    return record && record->kind == WindowKind::MDIClient ? &TheWindowSystem().Driver() : nullptr;
}

}  // namespace

HWND MDIGetActive(HWND client, BOOL* maximized)
{
    WindowDriver* driver = DriverOfClient(client);
    if (driver == nullptr) {
        if (maximized)
            *maximized = FALSE;
        return nullptr;
    }
    return driver->MDIGetActive(client, maximized);
}

void MDIActivate(HWND client, HWND child)
{
    WindowRecord* record = RecordOf(child);
    WindowDriver* driver = DriverOfClient(client);
    if (driver && record && record->kind == WindowKind::MDIChild && HandleOf(record->parent) == client)
        driver->MDIActivate(client, child);
}

void MDINext(HWND client)
{
    if (WindowDriver* driver = DriverOfClient(client))
        driver->MDINext(client);
}

void MDITile(HWND client)
{
    if (WindowDriver* driver = DriverOfClient(client))
        driver->MDITile(client);
}

void MDICascade(HWND client)
{
    if (WindowDriver* driver = DriverOfClient(client))
        driver->MDICascade(client);
}

void MDIIconArrange(HWND client)
{
    if (WindowDriver* driver = DriverOfClient(client))
        driver->MDIIconArrange(client);
}

std::vector<HWND> MDIGetChildren(HWND client)
{
    WindowDriver* driver = DriverOfClient(client);
    return driver ? driver->MDIGetChildren(client) : std::vector<HWND>();
}

std::vector<HWND> MDIGetChildrenFrontToBack(HWND client)
{
    WindowDriver* driver = DriverOfClient(client);
    return driver ? driver->MDIGetChildrenFrontToBack(client) : std::vector<HWND>();
}

BOOL MDIShowSystemMenu(HWND client)
{
    WindowDriver* driver = DriverOfClient(client);
    return driver ? driver->MDIShowSystemMenu(client) : FALSE;
}

BOOL SetFrameMenu(HWND frame, const MenuResource& menu)
{
    WindowRecord* record = RecordOf(frame);
    if (record == nullptr || record->kind != WindowKind::Frame)
        return FALSE;
    return TheWindowSystem().Driver().SetFrameMenu(frame, menu);
}

BOOL MDISetMenu(HWND client, int position, UINT firstChildCommand)
{
    WindowRecord* record = RecordOf(client);
    if (record == nullptr || record->kind != WindowKind::MDIClient || record->parent == nullptr)
        return FALSE;
    if (!TheWindowSystem().Driver().MDISetMenu(client, position))
        return FALSE;
    record->firstChildCommand = firstChildCommand;
    record->listedChildren.clear();
    return TRUE;
}

std::vector<WindowListItem> ListChildrenInWindowMenu(HWND client, const std::vector<OpenChild>& children, HWND active)
{
    WindowRecord* record = RecordOf(client);
    if (record == nullptr || record->kind != WindowKind::MDIClient)
        return {};
    std::vector<WindowListItem> items = WindowListItems(children, active, record->firstChildCommand);
    record->listedChildren.clear();
    for (const WindowListItem& item : items)
        record->listedChildren.push_back(item.child);
    return items;
}

BOOL MDIActivateListed(HWND client, UINT command)
{
    WindowRecord* record = RecordOf(client);
    if (record == nullptr || record->kind != WindowKind::MDIClient || command < record->firstChildCommand)
        return FALSE;
    const size_t index = command - record->firstChildCommand;
    if (index >= record->listedChildren.size())
        return FALSE;
    const HWND child = record->listedChildren[index];
    if (!IsWindow(child))
        return FALSE;
    MDIActivate(client, child);
    return TRUE;
}
