// The MDI client: arranging, closing and finding the children, and its
// keyboard interface, through the window manager's MDI services.
#include "framework/tmdiclient.h"

#include "framework/tmdiframe.h"
#include "framework/window_proc.h"
#include "platform/window_manager.h"

#include <algorithm>

TMDIClient::TMDIClient(TMDIFrame* AParent) : TWindow(AParent, nullptr), frame_(AParent) {}

TMDIClient::~TMDIClient()
{
    // The frame tests ClientWnd before each use, so it must not keep pointing at a deleted client.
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
    // The listed children get command ids from CM_FIRSTCHILDITEM on; TMDIFrame::Respond hands such
    // ids to MDIActivateListed.
    MDISetMenu(window, frame_->ChildMenuPos, CM_FIRSTCHILDITEM);
    SetupWindow();
    return HWindow != nullptr;
}

void TMDIClient::ArrangeIcons() { MDIIconArrange(HWindow); }

void TMDIClient::TileChildren() { MDITile(HWindow); }

void TMDIClient::CascadeChildren() { MDICascade(HWindow); }

bool TMDIClient::CloseChildren()
{
    // The frame's order for those it owns, then any others.
    std::vector<TWindow*> mine = Children();
    // Windows in both lists come first, in the frame's order, and the rest follow. With a closing
    // order of A, B and Children() giving B, C, A, the result is A, B, C. The frame also owns this
    // client, which is not among its own children and so drops out here instead of being deleted
    // below.
    std::vector<TWindow*> children;
    for (TWindow* window : frame_ ? frame_->ClosingOrder() : std::vector<TWindow*>()) {
        const auto at = std::find(mine.begin(), mine.end(), window);
        if (at != mine.end()) {
            children.push_back(window);
            mine.erase(at);
        }
    }
    children.insert(children.end(), mine.begin(), mine.end());
    // Everyone is asked before anything is deleted, so one refusal leaves all the children open.
    for (TWindow* child : children) {
        if (!child->MayClose())
            return false;
    }
    BeginDestroyingWindows();
    // Each destructor removes the child from its parent's list; this loop walks a separate vector,
    // so that does not disturb it.
    for (TWindow* child : children)
        delete child;
    EndDestroyingWindows();
    return true;
}

TWindow* TMDIClient::ActiveChild() { return HWindow ? WindowObjectOf(MDIGetActive(HWindow)) : nullptr; }

namespace {

std::vector<TWindow*> ObjectsOf(const std::vector<HWND>& windows)
{
    std::vector<TWindow*> objects;
    for (const HWND window : windows) {
        // Windows with no object behind them are skipped, so the result can be shorter than the
        // input.
        if (TWindow* object = WindowObjectOf(window))
            objects.push_back(object);
    }
    return objects;
}

}  // namespace

std::vector<TWindow*> TMDIClient::Children() { return ObjectsOf(MDIGetChildren(HWindow)); }

std::vector<TWindow*> TMDIClient::ChildrenFrontToBack() { return ObjectsOf(MDIGetChildrenFrontToBack(HWindow)); }

bool TMDIClient::TranslateMDIKeys(const MSG& msg)
{
    if (!IsWindow(HWindow))
        return false;
    // GetKeyState sets the high bit while the key is down, which makes the value negative.
    const bool control = GetKeyState(VK_CONTROL) < 0;
    if (msg.message == WM_KEYDOWN && control && msg.wParam == VK_F4) {
        // The key counts as handled even when no child is active or the child refuses to close.
        if (TWindow* child = ActiveChild())
            child->CloseWindow();
        return true;
    }
    if (msg.message == WM_KEYDOWN && control && msg.wParam == VK_F6) {
        MDINext(HWindow);
        return true;
    }
    // With Alt held, a key arrives as WM_SYSKEYDOWN; both the main and the numeric keypad minus
    // are accepted.
    if (msg.message == WM_SYSKEYDOWN && (msg.wParam == VK_OEM_MINUS || msg.wParam == VK_SUBTRACT)) {
        MDIShowSystemMenu(HWindow);
        return true;
    }
    return false;
}
