// The window object: its title, its window, and what it owns.
#include "framework/twindow.h"

#include "framework/tapplication.h"
#include "framework/window_proc.h"
#include "platform/window_manager.h"

#include <algorithm>
#include <cstring>

namespace {

char* CopyOf(LPCSTR text)
{
    if (text == nullptr)
        return nullptr;
    // The size includes the NUL, so "abc" takes 4 bytes. A null title stays null, distinct from an
    // empty one.
    const size_t size = std::strlen(text) + 1;
    char* copy = new char[size];
    std::memcpy(copy, text, size);
    return copy;
}

}  // namespace

TWindow::TWindow(TWindow* AParent, LPCSTR ATitle) : Parent(AParent), Title(CopyOf(ATitle))
{
    // Appending keeps children_ oldest first, the order ClosingOrder promises.
    if (Parent)
        Parent->children_.push_back(this);
}

TWindow::~TWindow()
{
    // The owned windows must go first, while children_ still exists, because each one erases
    // itself from that list in its own destructor.
    Destroy();
    if (Parent) {
        auto& siblings = Parent->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    delete[] Title;
}

void TWindow::SetCaption(LPCSTR ATitle)
{
    if (ATitle != Title) {
        // The copy is made before the old title is freed, so ATitle may point into the middle of
        // the current title.
        char* copy = CopyOf(ATitle);
        delete[] Title;
        Title = copy;
    }
    if (HWindow)
        SetWindowText(HWindow, Title);
}

void TWindow::Paint(HDC, PAINTSTRUCT&) {}

bool TWindow::CanClose() { return true; }

bool TWindow::MayClose()
{
    // The order is taken before asking: a box's loop may make new windows.
    for (TWindow* child : ClosingOrder()) {
        if (!child->MayClose())
            return false;
    }
    return CanClose();
}

std::vector<TWindow*> TWindow::ClosingOrder() { return children_; }

void TWindow::SetupWindow() {}

bool TWindow::Create()
{
    if (HWindow)
        return true;
    HWND window = nullptr;
    if (Parent == nullptr)
        window = CreateSurfaceWindow(Title);
    else if (const HWND client = Parent->ChildClientWindow())
        window = CreateMDIChildWindow(client, Title);
    // A parent without an MDI client leaves the handle null, so creation fails instead of falling
    // back to a top-level window.
    if (window == nullptr)
        return false;
    AttachWindow(this, window);
    SetupWindow();
    // Windows without a parent are shown by the application instead. HWindow is tested again
    // because SetupWindow may have led to the window's destruction.
    if (Parent && HWindow)
        ShowWindow(HWindow, SW_SHOWNORMAL);
    return HWindow != nullptr;
}

bool TWindow::Respond(ResponseKind, UINT, TMessage&) { return false; }

TWindow* TWindow::CommandTarget() { return this; }

HWND TWindow::ChildClientWindow() { return nullptr; }

bool TWindow::PreProcessMsg(const MSG&) { return false; }

void TWindow::CloseWindow()
{
    if (!MayClose())
        return;
    TApplication* application = GetApplication();
    if (application && application->MainWindow == this) {
        // The application owns the main window's object and deletes it in its destructor, so only
        // the on-screen window goes here.
        Destroy();
        PostQuitMessage(0);
    } else {
        // No member may be touched after this, and callers must not use the object once
        // CloseWindow returns unless they know it refused.
        delete this;
    }
}

void TWindow::Destroy()
{
    BeginDestroyingWindows();
    // Each deleted child takes itself off children_, which is what ends the loop. The newest goes
    // first, the reverse of the closing order.
    while (!children_.empty())
        delete children_.back();
    EndDestroyingWindows();
    if (HWindow) {
        const HWND window = HWindow;
        HWindow = nullptr;
        // The object is detached before DestroyWindow, so messages sent during the destruction do
        // not reach an object that may be halfway through its destructor.
        SetWindowProc(window, nullptr, nullptr);
        DestroyWindow(window);
    }
}

void TWindow::BringToFront()
{
    // Without a parent that has an MDI client there is nothing to activate, and the call does
    // nothing.
    const HWND client = Parent ? Parent->ChildClientWindow() : nullptr;
    if (client && HWindow)
        MDIActivate(client, HWindow);
}

TApplication* TWindow::GetApplication() { return GetApplicationObject(); }
