// The MDI client: arranging, closing and finding the children, and its
// keyboard interface, through the window manager's MDI services.
#include "framework/tmdiclient.h"

#include "framework/tmdiframe.h"
#include "framework/window_proc.h"
#include "platform/window_manager.h"

TMDIClient::TMDIClient(TMDIFrame* AParent) : TWindow(AParent, nullptr), frame_(AParent) {}

TMDIClient::~TMDIClient()
{
    if (frame_ && frame_->ClientWnd == this)
        frame_->ClientWnd = nullptr;
}

bool TMDIClient::Create()
{
    if (HWindow)
        return true;
    if (frame_ == nullptr || frame_->HWindow == nullptr)
        return false;
    const HWND window = CreateMDIClientWindow(frame_->HWindow);
    if (window == nullptr)
        return false;
    AttachWindow(this, window);
    MDISetMenu(window, frame_->ChildMenuPos, CM_FIRSTCHILDITEM);
    SetupWindow();
    return HWindow != nullptr;
}

void TMDIClient::ArrangeIcons() { MDIIconArrange(HWindow); }

void TMDIClient::TileChildren() { MDITile(HWindow); }

void TMDIClient::CascadeChildren() { MDICascade(HWindow); }

bool TMDIClient::CloseChildren()
{
    const std::vector<TWindow*> children = Children();
    for (TWindow* child : children) {
        if (!child->CanClose())
            return false;
    }
    for (TWindow* child : children)
        delete child;
    return true;
}

TWindow* TMDIClient::ActiveChild() { return HWindow ? WindowObjectOf(MDIGetActive(HWindow)) : nullptr; }

std::vector<TWindow*> TMDIClient::Children()
{
    std::vector<TWindow*> children;
    for (const HWND window : MDIGetChildren(HWindow)) {
        if (TWindow* child = WindowObjectOf(window))
            children.push_back(child);
    }
    return children;
}

bool TMDIClient::TranslateMDIKeys(const MSG& msg)
{
    if (!IsWindow(HWindow))
        return false;
    const bool control = GetKeyState(VK_CONTROL) < 0;
    if (msg.message == WM_KEYDOWN && control && msg.wParam == VK_F4) {
        if (TWindow* child = ActiveChild())
            child->CloseWindow();
        return true;
    }
    if (msg.message == WM_KEYDOWN && control && msg.wParam == VK_F6) {
        MDINext(HWindow);
        return true;
    }
    if (msg.message == WM_SYSKEYDOWN && (msg.wParam == VK_OEM_MINUS || msg.wParam == VK_SUBTRACT)) {
        MDIShowSystemMenu(HWindow);
        return true;
    }
    return false;
}
