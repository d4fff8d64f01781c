// The MDI client on QMdiArea: arranging, closing and finding the children,
// and its keyboard interface.
#include "framework/tmdiclient.h"

#include "framework/tmdiframe.h"
#include "framework/window_proc.h"
#include "platform/qt/window_bridge.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>

namespace {

QMdiArea* AreaOf(HWND client) { return qobject_cast<QMdiArea*>(WidgetOfWindow(client)); }

TWindow* ObjectOfSubWindow(QMdiSubWindow* sub)
{
    return sub ? WindowObjectOf(WindowOfWidget(sub->widget())) : nullptr;
}

}  // namespace

TMDIClient::TMDIClient(TMDIFrame* AParent) : TWindow(AParent, nullptr) {}

TMDIClient::~TMDIClient()
{
    if (auto* frame = dynamic_cast<TMDIFrame*>(Parent); frame && frame->ClientWnd == this)
        frame->ClientWnd = nullptr;
}

bool TMDIClient::Create()
{
    if (HWindow)
        return true;
    if (Parent == nullptr || Parent->HWindow == nullptr)
        return false;
    const HWND window = CreateMDIClientWindow(Parent->HWindow);
    if (window == nullptr)
        return false;
    AttachWindow(this, window);
    SetupWindow();
    return HWindow != nullptr;
}

// Minimised children are lined up along the bottom of the client area, left
// to right, in rows upwards.
void TMDIClient::ArrangeIcons()
{
    QMdiArea* area = AreaOf(HWindow);
    if (area == nullptr)
        return;
    const QSize room = area->viewport()->size();
    int x = 0;
    int y = room.height();
    int rowHeight = 0;
    for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::CreationOrder)) {
        if (!sub->isMinimized())
            continue;
        const QSize size = sub->size();
        if (x > 0 && x + size.width() > room.width()) {
            x = 0;
            y -= rowHeight;
            rowHeight = 0;
        }
        rowHeight = std::max(rowHeight, size.height());
        sub->move(x, y - size.height());
        x += size.width();
    }
}

void TMDIClient::TileChildren()
{
    if (QMdiArea* area = AreaOf(HWindow))
        area->tileSubWindows();
}

void TMDIClient::CascadeChildren()
{
    if (QMdiArea* area = AreaOf(HWindow))
        area->cascadeSubWindows();
}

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

TWindow* TMDIClient::ActiveChild()
{
    QMdiArea* area = AreaOf(HWindow);
    return area ? ObjectOfSubWindow(area->currentSubWindow()) : nullptr;
}

std::vector<TWindow*> TMDIClient::Children()
{
    std::vector<TWindow*> children;
    if (QMdiArea* area = AreaOf(HWindow)) {
        for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::CreationOrder)) {
            if (TWindow* child = ObjectOfSubWindow(sub))
                children.push_back(child);
        }
    }
    return children;
}

bool TMDIClient::TranslateMDIKeys(const MSG& msg)
{
    QMdiArea* area = AreaOf(HWindow);
    if (area == nullptr)
        return false;
    const bool control = GetKeyState(VK_CONTROL) < 0;
    if (msg.message == WM_KEYDOWN && control && msg.wParam == VK_F4) {
        if (TWindow* child = ActiveChild())
            child->CloseWindow();
        return true;
    }
    if (msg.message == WM_KEYDOWN && control && msg.wParam == VK_F6) {
        area->activateNextSubWindow();
        return true;
    }
    if (msg.message == WM_SYSKEYDOWN && (msg.wParam == VK_OEM_MINUS || msg.wParam == VK_SUBTRACT)) {
        if (QMdiSubWindow* sub = area->currentSubWindow())
            sub->showSystemMenu();
        return true;
    }
    return false;
}
