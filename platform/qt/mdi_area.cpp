// The MDI client and its children, on QMdiArea: making them, and the
// client's operations (the active child, activating, arranging and listing
// the children).
#include "platform/qt/mdi_area.h"
#include "platform/windows/driver_reports.h"
#include "platform/qt/qt_driver.h"
#include "platform/qt/window_look.h"
#include "platform/qt/window_widgets.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <utility>
#include <vector>

QMdiArea* AreaOfClient(HWND client)
{
    return qobject_cast<QMdiArea*>(WidgetOfKind(client, WindowKind::MDIClient));
}

HWND WindowOfSubWindow(QMdiSubWindow* sub) { return sub ? WindowOfWidget(sub->widget()) : nullptr; }

// Before the area is first shown, an estimate from its frame.
QSize ClientRoom(QMdiArea* area)
{
    if (!area->isVisible())
        return area->window()->size() - QSize(0, 60);
    return area->viewport()->size();
}

namespace {

// How far each window of a cascade lies from the one behind it: a caption's
// height, down and to the right.
int CascadeStep(QMdiSubWindow* sub)
{
    QStyleOptionTitleBar caption;
    caption.initFrom(sub);
    return std::max(1, sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &caption, sub));
}

// Where the `place`th child of a cascade goes (counting from 0): the first at
// the top-left of the client area, each later one a caption's height down
// and to the right of the one before, and back to the top-left once a child
// of `sub`'s size would no longer fit inside. New children go to the next
// place of their client's cascade.
QPoint CascadePosition(QMdiArea* area, QMdiSubWindow* sub, int place)
{
    const int step = CascadeStep(sub);
    const QSize room = ClientRoom(area) - sub->size();
    const int places = 1 + std::max(0, std::min(room.width(), room.height()) / step);
    const int at = place % places;
    return QPoint(at * step, at * step);
}

QMdiSubWindow* SubWindowOf(HWND child)
{
    QtWindow* shown = ShownAs<QtWindow>(child, WindowKind::MDIChild);
    return shown ? qobject_cast<QMdiSubWindow*>(shown->outer) : nullptr;
}

}  // namespace

// Qt activates a child the user clicks on, or one it picks itself; the
// window system hears of each. (Qt also says "none" while the frame is not
// the active window, which leaves the child current.)
std::unique_ptr<DriverWindow> QtDriver::MakeMDIClient(HWND client, HWND frameWindow)
{
    auto* frame = qobject_cast<QMainWindow*>(WidgetOfWindow(frameWindow));
    if (frame == nullptr)
        return nullptr;
    auto* area = new QMdiArea;
    frame->setCentralWidget(area);
    QObject::connect(area, &QMdiArea::subWindowActivated, area, [client, area] {
        QMdiSubWindow* current = area->currentSubWindow();
        const HWND child = WindowOfSubWindow(current);
        if (current == nullptr || child != nullptr)
            ReportChildActivated(client, child);
    });
    return std::make_unique<QtWindow>(client, area, area);
}

namespace {

ShowState StateOfSubWindow(Qt::WindowStates states)
{
    if (states & Qt::WindowMinimized)
        return ShowState::Minimized;
    if (states & Qt::WindowMaximized)
        return ShowState::Maximized;
    return ShowState::Normal;
}

}  // namespace

std::unique_ptr<DriverWindow> QtDriver::MakeMDIChild(HWND child, HWND client, LPCSTR caption, int place,
                                                     SurfaceSize size)
{
    QMdiArea* area = AreaOfClient(client);
    if (area == nullptr)
        return nullptr;
    // Qt makes the child's frame inside the area: a frame made first and
    // moved in is reparented, and every reparenting lays out its caption
    // again, which cost more than all the rest of opening a window. Closing
    // the frame asks the surface (QMdiSubWindow closes its widget first),
    // and the surface asks the window; the frame goes when the window does.
    auto* surface = new SurfaceWidget(child, nullptr);
    QMdiSubWindow* sub = area->addSubWindow(surface);
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    GiveSystemMenu(sub);
    sub->setWindowTitle(CaptionText(caption));
    sub->setWindowIcon(StandardWindowIcon());
    sub->hide();
    sub->resize(size.width, size.height);
    sub->move(CascadePosition(area, sub, place));
    QObject::connect(sub, &QMdiSubWindow::windowStateChanged, sub,
                     [child](Qt::WindowStates, Qt::WindowStates now) { ReportChildState(child, StateOfSubWindow(now)); });
    return std::make_unique<QtWindow>(child, surface, sub);
}

// With none active, the focus goes to the area, or it would pass to the
// next child and activate it.
void QtDriver::ShowActiveChild(HWND client, HWND child)
{
    QMdiArea* area = AreaOfClient(client);
    if (area == nullptr)
        return;
    QMdiSubWindow* sub = SubWindowOf(child);
    if (sub && sub->mdiArea() != area)
        return;
    area->setActiveSubWindow(sub);
    if (sub == nullptr)
        area->setFocus(Qt::OtherFocusReason);
}

namespace {

// Window > Cascade: each child a caption's height down and to the right of
// the one behind it, all of one size: as large as the client area allows after the
// offsets, so that the front one ends at its bottom-right corner. So many
// that the size would fall below the smallest useful one cascade in runs,
// each from the top-left. (QMdiArea's own cascade shrinks children to their
// smallest size.)
void Cascade(QMdiArea* area, const std::vector<HWND>& backToFront)
{
    std::vector<QMdiSubWindow*> cascade;
    for (const HWND child : backToFront) {
        if (QMdiSubWindow* sub = SubWindowOf(child))
            cascade.push_back(sub);
    }
    if (cascade.empty())
        return;
    const int step = CascadeStep(cascade.front());
    const QSize room = ClientRoom(area);
    const QSize smallest = QSize(200, 150).boundedTo(room);
    const int fit = 1 + std::max(0, std::min((room.width() - smallest.width()) / step,
                                             (room.height() - smallest.height()) / step));
    const int perRun = std::min(static_cast<int>(cascade.size()), fit);
    const QSize size = room - QSize(step, step) * (perRun - 1);
    int place = 0;
    for (QMdiSubWindow* sub : cascade) {
        if (sub->isMaximized())
            sub->showNormal();
        const int at = place++ % perRun;
        sub->setGeometry(QRect(QPoint(at * step, at * step), size));
        sub->raise();
    }
}

// The minimised children in the order made, in rows from the bottom-left.
void ArrangeIcons(QMdiArea* area)
{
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

}  // namespace

void QtDriver::ArrangeChildren(HWND client, Arrangement arrangement, const std::vector<HWND>& backToFront)
{
    QMdiArea* area = AreaOfClient(client);
    if (area == nullptr)
        return;
    switch (arrangement) {
    case Arrangement::Tile:
        area->tileSubWindows();
        break;
    case Arrangement::Cascade:
        Cascade(area, backToFront);
        break;
    case Arrangement::Icons:
        ArrangeIcons(area);
        break;
    }
}

void QtDriver::ShowSystemMenu(HWND child)
{
    if (QMdiSubWindow* sub = SubWindowOf(child))
        sub->showSystemMenu();
}
