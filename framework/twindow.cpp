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
    const size_t size = std::strlen(text) + 1;
    char* copy = new char[size];
    std::memcpy(copy, text, size);
    return copy;
}

// Whether the window and all the windows it owns may close.
bool MayClose(TWindow* window)
{
    for (TWindow* child : window->ChildWindows()) {
        if (!MayClose(child))
            return false;
    }
    return window->CanClose();
}

}  // namespace

TWindow::TWindow(TWindow* AParent, LPCSTR ATitle) : Parent(AParent), Title(CopyOf(ATitle))
{
    if (Parent)
        Parent->children_.push_back(this);
}

TWindow::~TWindow()
{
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
        char* copy = CopyOf(ATitle);
        delete[] Title;
        Title = copy;
    }
    if (HWindow)
        SetWindowText(HWindow, Title);
}

void TWindow::Paint(HDC, PAINTSTRUCT&) {}

bool TWindow::CanClose() { return true; }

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
    if (window == nullptr)
        return false;
    AttachWindow(this, window);
    SetupWindow();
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
    if (!MayClose(this))
        return;
    TApplication* application = GetApplication();
    if (application && application->MainWindow == this) {
        Destroy();
        PostQuitMessage(0);
    } else {
        delete this;
    }
}

void TWindow::Destroy()
{
    while (!children_.empty())
        delete children_.back();
    if (HWindow) {
        const HWND window = HWindow;
        HWindow = nullptr;
        SetWindowProc(window, nullptr, nullptr);
        DestroyWindow(window);
    }
}

TApplication* TWindow::GetApplication() { return GetApplicationObject(); }
