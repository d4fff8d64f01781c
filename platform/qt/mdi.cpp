// The MDI client's operations, on QMdiArea: the active child, activating,
// arranging and listing the children.
#include "platform/qt/mdi_area.h"
#include "platform/qt/window_bridge.h"
#include "platform/qt/window_record.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>

// Each operation looks up the window record of a handle, takes the Qt object from it and leaves
// most of the work to QMdiArea. A handle with no record, or one of another kind, gives null here,
// and the callers then do nothing or answer null, FALSE or an empty list. No state is kept between
// calls: the current child and the creation order are read from the area each time.
QMdiArea* AreaOfClient(HWND client)
{
    WindowRecord* record = RecordOf(client);
    return record && record->kind == WindowKind::MDIClient ? qobject_cast<QMdiArea*>(record->widget) : nullptr;
}

HWND WindowOfSubWindow(QMdiSubWindow* sub) { return sub ? WindowOfWidget(sub->widget()) : nullptr; }

namespace {

// The frame is the record's `outer`; WindowOfSubWindow goes back through the widget inside that
// frame.
QMdiSubWindow* SubWindowOf(HWND child)
{
    WindowRecord* record = RecordOf(child);
    return record && record->kind == WindowKind::MDIChild ? qobject_cast<QMdiSubWindow*>(record->outer) : nullptr;
}

}  // namespace

HWND MDIGetActive(HWND client, BOOL* maximized)
{
    QMdiArea* area = AreaOfClient(client);
    QMdiSubWindow* sub = area ? area->currentSubWindow() : nullptr;
    // Written even when no child is current, so the caller's flag is never left unset.
    if (maximized)
        *maximized = sub && sub->isMaximized() ? TRUE : FALSE;
    return WindowOfSubWindow(sub);
}

void MDIActivate(HWND client, HWND child)
{
    QMdiArea* area = AreaOfClient(client);
    QMdiSubWindow* sub = SubWindowOf(child);
    // A child of another client is ignored.
    if (area == nullptr || sub == nullptr || sub->mdiArea() != area)
        return;
    if (sub->isMinimized())
        sub->showNormal();
    area->setActiveSubWindow(sub);
}

void MDINext(HWND client)
{
    if (QMdiArea* area = AreaOfClient(client))
        area->activateNextSubWindow();
}

void MDITile(HWND client)
{
    if (QMdiArea* area = AreaOfClient(client))
        area->tileSubWindows();
}

void MDICascade(HWND client)
{
    if (QMdiArea* area = AreaOfClient(client))
        area->cascadeSubWindows();
}

void MDIIconArrange(HWND client)
{
    QMdiArea* area = AreaOfClient(client);
    if (area == nullptr)
        return;
    const QSize room = area->viewport()->size();
    int x = 0;
    // `y` is the bottom edge of the row being filled. In a 400 by 300 viewport, icons of 160 by 30
    // go to (0, 270) and (160, 270); a third would end at 480, so `y` drops to 270 and it goes to
    // (0, 240).
    int y = room.height();
    int rowHeight = 0;
    for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::CreationOrder)) {
        if (!sub->isMinimized())
            continue;
        const QSize size = sub->size();
        // With `x > 0`, an icon wider than the viewport still takes a row without first leaving an
        // empty one.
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

std::vector<HWND> MDIGetChildren(HWND client)
{
    std::vector<HWND> children;
    if (QMdiArea* area = AreaOfClient(client)) {
        for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::CreationOrder)) {
            // Frames that yield no window handle are left out, so the list holds no nulls.
            if (const HWND child = WindowOfSubWindow(sub))
                children.push_back(child);
        }
    }
    return children;
}

BOOL MDIShowSystemMenu(HWND client)
{
    QMdiArea* area = AreaOfClient(client);
    QMdiSubWindow* sub = area ? area->currentSubWindow() : nullptr;
    if (sub == nullptr)
        return FALSE;
    sub->showSystemMenu();
    return TRUE;
}
