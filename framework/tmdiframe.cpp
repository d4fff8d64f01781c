// The MDI frame: its window and menu bar, its client, and the Window commands.
#include "framework/tmdiframe.h"

#include "framework/frame_menu.h"
#include "framework/tapplication.h"
#include "framework/tmdiclient.h"
#include "framework/window_proc.h"
#include "platform/qt/window_bridge.h"
#include "resources/resources.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

#include <new>

namespace {

// Makes the child the active one, restoring it if it is minimised; a
// maximised state stays as it is.
void ActivateChild(HWND child)
{
    QWidget* surface = WidgetOfWindow(child);
    auto* sub = surface ? qobject_cast<QMdiSubWindow*>(surface->parentWidget()) : nullptr;
    if (sub == nullptr || sub->mdiArea() == nullptr)
        return;
    if (sub->isMinimized())
        sub->showNormal();
    sub->mdiArea()->setActiveSubWindow(sub);
}

}  // namespace

TMDIFrame::TMDIFrame(LPCSTR ATitle, LPCSTR AMenuName) : TWindow(nullptr, ATitle), MenuName(AMenuName) {}

TMDIFrame::~TMDIFrame()
{
    Destroy();
    FreeFrameMenu(menu_);
}

bool TMDIFrame::Create()
{
    if (HWindow)
        return true;
    const HWND window = CreateFrameWindow(Title);
    if (window == nullptr)
        return false;
    AttachWindow(this, window);
    if (const MenuResource* menu = FindMenuResource(MenuName))
        menu_ = BuildFrameMenu(window, *menu, ChildMenuPos);
    SetupWindow();
    return HWindow != nullptr;
}

void TMDIFrame::SetupWindow()
{
    TWindow::SetupWindow();
    ClientWnd = InitClientWindow();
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
    if (kind == ResponseKind::Command) {
        if (const HWND child = ListedChild(menu_, id)) {
            ActivateChild(child);
            return true;
        }
    }
    return TWindow::Respond(kind, id, msg);
}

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

void TMDIFrame::CMCreateChild(TMessage&) { CreateChild(); }
