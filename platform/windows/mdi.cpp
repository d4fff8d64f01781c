// The MDI client's operations and a frame's menus, for the framework. The
// rules are kept here, over each client's MDIChildren: which child is active,
// which one follows, which one takes over when the active one goes. The
// driver shows what they decide and reports what the user does.
#include "platform/windows/driver_reports.h"
#include "platform/windows/mdi_rules.h"
#include "platform/windows/window_list.h"
#include "platform/window_manager.h"
#include "platform/windows/window_record.h"
#include "platform/windows/window_system.h"

#include <algorithm>
#include <utility>

namespace {

WindowRecord* ClientRecord(HWND client)
{
    WindowRecord* record = RecordOf(client);
    return record && record->kind == WindowKind::MDIClient ? record : nullptr;
}

WindowRecord* ChildRecord(HWND child)
{
    WindowRecord* record = RecordOf(child);
    return record && record->kind == WindowKind::MDIChild && record->parent ? record : nullptr;
}

}  // namespace

// ---- The rules ------------------------------------------------------------------

void ActivateChild(WindowRecord* client, HWND child)
{
    client->children.Activated(child);
    TheWindowSystem().Driver().ShowActiveChild(HandleOf(client), child);
}

SurfaceSize NewChildSize(HWND client)
{
    const SurfaceSize room = TheWindowSystem().Driver().SizeOf(client);
    return SurfaceSize{std::max(200, room.width * 2 / 3), std::max(150, room.height * 2 / 3), room.ratio};
}

// As the desktop's MDI does, the child active before the one going away
// becomes active, not the one made after it. In a batch, whichever child
// became active in its place would be activated in turn as each next one
// went, which costs far more than destroying it; so meanwhile the one
// longest inactive is (Close All destroys it last), and the batch's end
// activates the child that was active last before the batch.
void HandOnActivation(WindowRecord* child)
{
    WindowRecord* client = child->parent;
    MDIChildren& children = client->children;
    const HWND going = HandleOf(child);
    if (children.Active() != going)
        return;
    WindowSystem& system = TheWindowSystem();
    if (system.DestroyBatches().underway > 0) {
        if (!children.handOnOwed) {
            children.handOnOwed = true;
            children.historyWhenOwed = children.History();
            system.DestroyBatches().clientsOwed.push_back(HandleOf(client));
        }
        ActivateChild(client, children.LongestInactive(going));
        return;
    }
    ActivateChild(client, children.ActiveBefore(going));
}

void BeginDestroyingWindows()
{
    if (WindowSystem* system = RunningWindowSystem())
        ++system->DestroyBatches().underway;
}

void EndDestroyingWindows()
{
    WindowSystem* system = RunningWindowSystem();
    if (system == nullptr || system->DestroyBatches().underway == 0 || --system->DestroyBatches().underway > 0)
        return;
    for (const HWND owed : std::exchange(system->DestroyBatches().clientsOwed, {})) {
        WindowRecord* client = ClientRecord(owed);
        if (client == nullptr)
            continue;
        MDIChildren& children = client->children;
        children.handOnOwed = false;
        if (const HWND last = children.LastActiveShown(std::exchange(children.historyWhenOwed, {}), nullptr))
            ActivateChild(client, last);
    }
}

// ---- What the driver reports -----------------------------------------------------

void ReportChildActivated(HWND client, HWND child)
{
    WindowRecord* record = ClientRecord(client);
    if (record && (child == nullptr || (ChildRecord(child) && ChildRecord(child)->parent == record)))
        record->children.Activated(child);
}

void ReportChildState(HWND child, ShowState state)
{
    WindowRecord* record = ChildRecord(child);
    if (record && record->parent->children.Shown(child) && state != ShowState::Hidden)
        record->parent->children.SetState(child, state);
}

// ---- The services ------------------------------------------------------------------

HWND MDIGetActive(HWND client, BOOL* maximized)
{
    WindowRecord* record = ClientRecord(client);
    const HWND active = record ? record->children.Active() : nullptr;
    if (maximized)
        *maximized = active && record->children.StateOf(active) == ShowState::Maximized ? TRUE : FALSE;
    return active;
}

void MDIActivate(HWND client, HWND child)
{
    WindowRecord* record = ChildRecord(child);
    if (record == nullptr || HandleOf(record->parent) != client)
        return;
    // Active first, then restored: a child restored while another is active
    // keeps the keyboard on its frame, and the arrow keys then scroll the area.
    ActivateChild(record->parent, child);
    if (record->parent->children.StateOf(child) == ShowState::Minimized)
        ShowWindow(child, SW_SHOWNORMAL);
}

void MDINext(HWND client)
{
    WindowRecord* record = ClientRecord(client);
    if (record == nullptr)
        return;
    if (const HWND next = record->children.Next())
        ActivateChild(record, next);
}

void MDITile(HWND client)
{
    WindowRecord* record = ClientRecord(client);
    if (record == nullptr)
        return;
    TheWindowSystem().Driver().ArrangeChildren(client, Arrangement::Tile, {});
    for (const HWND child : record->children.Made()) {
        if (record->children.StateOf(child) == ShowState::Maximized)
            record->children.SetState(child, ShowState::Normal);
    }
}

// The children that are not minimised, in the order made, the active one
// last and on top; none stays maximised.
void MDICascade(HWND client)
{
    WindowRecord* record = ClientRecord(client);
    if (record == nullptr)
        return;
    MDIChildren& children = record->children;
    const HWND active = children.Active();
    std::vector<HWND> cascade;
    for (const HWND child : children.Made()) {
        const ShowState state = children.StateOf(child);
        if (child != active && (state == ShowState::Normal || state == ShowState::Maximized))
            cascade.push_back(child);
    }
    const ShowState activeState = children.StateOf(active);
    if (active && (activeState == ShowState::Normal || activeState == ShowState::Maximized))
        cascade.push_back(active);
    if (cascade.empty())
        return;
    TheWindowSystem().Driver().ArrangeChildren(client, Arrangement::Cascade, cascade);
    for (const HWND child : cascade) {
        children.SetState(child, ShowState::Normal);
        children.Raise(child);
    }
    if (active)
        ActivateChild(record, active);
}

void MDIIconArrange(HWND client)
{
    if (ClientRecord(client))
        TheWindowSystem().Driver().ArrangeChildren(client, Arrangement::Icons, {});
}

std::vector<HWND> MDIGetChildren(HWND client)
{
    WindowRecord* record = ClientRecord(client);
    return record ? record->children.Made() : std::vector<HWND>();
}

std::vector<HWND> MDIGetChildrenFrontToBack(HWND client)
{
    WindowRecord* record = ClientRecord(client);
    return record ? record->children.FrontToBack() : std::vector<HWND>();
}

BOOL MDIShowSystemMenu(HWND client)
{
    WindowRecord* record = ClientRecord(client);
    const HWND active = record ? record->children.Active() : nullptr;
    if (active == nullptr)
        return FALSE;
    TheWindowSystem().Driver().ShowSystemMenu(active);
    return TRUE;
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
