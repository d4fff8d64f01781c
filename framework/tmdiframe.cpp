// The MDI frame: its window and menu bar, its client, and the Window commands.
#include "framework/tmdiframe.h"

#include "framework/tapplication.h"
#include "framework/tmdiclient.h"
#include "framework/window_proc.h"
#include "platform/window_manager.h"
#include "resources/resources.h"

#include <new>

TMDIFrame::TMDIFrame(LPCSTR ATitle, LPCSTR AMenuName) : TWindow(nullptr, ATitle), MenuName(AMenuName) {}

TMDIFrame::~TMDIFrame()
{
    // This must run here and not only in the base destructor: deleting the client makes
    // ~TMDIClient write to ClientWnd, a member that no longer exists once ~TWindow runs. The
    // base's own call then finds nothing left to destroy.
    Destroy();
}

bool TMDIFrame::Create()
{
    if (HWindow)
        return true;
    const HWND window = CreateFrameWindow(Title);
    if (window == nullptr)
        return false;
    // HWindow must be set before SetupWindow, because TMDIClient::Create fails when its frame has
    // no window.
    AttachWindow(this, window);
    // An unknown menu name is not an error: the frame is made without a menu bar.
    if (const MenuResource* menu = FindMenuResource(MenuName))
        SetFrameMenu(window, *menu);
    SetupWindow();
    return HWindow != nullptr;
}

void TMDIFrame::SetupWindow()
{
    TWindow::SetupWindow();
    ClientWnd = InitClientWindow();
    // If the client cannot be made, the frame carries on without one. ClientWnd is then null,
    // which is why the command handlers and overrides below test it.
    if (ClientWnd && !ClientWnd->Create()) {
        delete ClientWnd;
        ClientWnd = nullptr;
    }
}

TMDIClient* TMDIFrame::InitClientWindow() { return new (std::nothrow) TMDIClient(this); }

TWindow* TMDIFrame::CreateChild()
{
    TApplication* application = GetApplication();
    TWindow* child = new (std::nothrow) TWindow(this, "");
    // MakeWindow returns null for a null child, as when memory runs out, and deletes a child whose
    // window cannot be made, which also takes it off this frame's list.
    return application ? application->MakeWindow(child) : nullptr;
}

bool TMDIFrame::Respond(ResponseKind kind, UINT id, TMessage& msg)
{
    static const Response<TMDIFrame> table[] = {
        {ResponseKind::Command, CM_ARRANGEICONS, &TMDIFrame::CMArrangeIcons},
        {ResponseKind::Command, CM_TILECHILDREN, &TMDIFrame::CMTileChildren},
        {ResponseKind::Command, CM_CASCADECHILDREN, &TMDIFrame::CMCascadeChildren},
        {ResponseKind::Command, CM_CLOSECHILDREN, &TMDIFrame::CMCloseChildren},
        {ResponseKind::Command, CM_CREATECHILD, &TMDIFrame::CMCreateChild},
    };
    if (RespondFrom(*this, table, kind, id, msg))
        return true;
    // Ids not in the table may be entries of the list of open children. This comes after the table
    // so that the fixed Window commands win.
    if (kind == ResponseKind::Command && ClientWnd && ClientWnd->HWindow && MDIActivateListed(ClientWnd->HWindow, id))
        return true;
    return TWindow::Respond(kind, id, msg);
}

TWindow* TMDIFrame::CommandTarget()
{
    // A child made by CreateChild has this frame as its Parent, so a command it does not answer
    // climbs back here through RouteCommand.
    TWindow* child = ClientWnd ? ClientWnd->ActiveChild() : nullptr;
    return child ? child : this;
}

// TWindow::Create calls this on the parent. Null makes the creation of a child window fail.
HWND TMDIFrame::ChildClientWindow() { return ClientWnd ? ClientWnd->HWindow : nullptr; }

// TApplication::Run calls this for the main window, so the MDI keys work only when this frame is
// the main window.
bool TMDIFrame::PreProcessMsg(const MSG& msg) { return ClientWnd && ClientWnd->HWindow && ClientWnd->TranslateMDIKeys(msg); }

void TMDIFrame::CMArrangeIcons(TMessage&)
{
    if (ClientWnd)
        ClientWnd->ArrangeIcons();
}

void TMDIFrame::CMTileChildren(TMessage&)
{
    if (ClientWnd)
        ClientWnd->TileChildren();
}

void TMDIFrame::CMCascadeChildren(TMessage&)
{
    if (ClientWnd)
        ClientWnd->CascadeChildren();
}

void TMDIFrame::CMCloseChildren(TMessage&)
{
    if (ClientWnd)
        ClientWnd->CloseChildren();
}

// The returned window is not needed: the frame already owns it, and MakeWindow has reported any
// failure to create it.
void TMDIFrame::CMCreateChild(TMessage&) { CreateChild(); }
