// The MDI client and its children, on QMdiArea: making them, and the
// client's operations (the active child, activating, arranging and listing
// the children).
#include "platform/qt/mdi_area.h"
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
    WindowRecord* record = RecordOf(client);
    return record && record->kind == WindowKind::MDIClient ? qobject_cast<QMdiArea*>(WidgetOf(record)) : nullptr;
}

HWND WindowOfSubWindow(QMdiSubWindow* sub) { return sub ? WindowOfWidget(sub->widget()) : nullptr; }

namespace {

// The client area's size; before it is first shown, an estimate from its frame.
QSize ClientRoom(QMdiArea* area)
{
    if (!area->isVisible())
        return area->window()->size() - QSize(0, 60);
    return area->viewport()->size();
}

// The size the window manager gives a new child: most of the client area.
QSize NewChildSize(QMdiArea* area)
{
    const QSize room = ClientRoom(area);
    return QSize(std::max(200, room.width() * 2 / 3), std::max(150, room.height() * 2 / 3));
}

// Where the `place`th child of a cascade goes (counting from 0): the first at
// the top-left of the client area, each later one a caption's height down
// and to the right of the one before, and back to the top-left once a child
// of `sub`'s size would no longer fit inside. New children go to the next
// place of their client's cascade.
QPoint CascadePosition(QMdiArea* area, QMdiSubWindow* sub, int place)
{
    QStyleOptionTitleBar caption;
    caption.initFrom(sub);
    const int step = std::max(1, sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &caption, sub));
    const QSize room = ClientRoom(area) - sub->size();
    const int places = 1 + std::max(0, std::min(room.width(), room.height()) / step);
    const int at = place % places;
    return QPoint(at * step, at * step);
}

QMdiSubWindow* SubWindowOf(HWND child)
{
    WindowRecord* record = RecordOf(child);
    return record && record->kind == WindowKind::MDIChild ? qobject_cast<QMdiSubWindow*>(OuterOf(record)) : nullptr;
}

}  // namespace

std::unique_ptr<DriverWindow> QtDriver::MakeMDIClient(HWND, HWND frameWindow)
{
    auto* frame = qobject_cast<QMainWindow*>(WidgetOfWindow(frameWindow));
    if (frame == nullptr)
        return nullptr;
    auto* area = new QMdiArea;
    frame->setCentralWidget(area);
    return std::make_unique<QtWindow>(area, area);
}

std::unique_ptr<DriverWindow> QtDriver::MakeMDIChild(HWND child, HWND client, LPCSTR caption, int place)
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
    sub->resize(NewChildSize(area));
    sub->move(CascadePosition(area, sub, place));
    return std::make_unique<QtWindow>(surface, sub);
}

namespace {

// While windows are destroyed in a batch, the clients whose active child
// went, each with its children in the order they were last active when it
// did; each activates a child once, when the batch ends.
struct AreaToActivate {
    QPointer<QMdiArea> area;
    std::vector<QPointer<QMdiSubWindow>> history;  // the last active last
};
int batchesUnderway = 0;
std::vector<AreaToActivate> areasToActivate;

void NoteAreaToActivate(QMdiArea* area)
{
    for (const AreaToActivate& noted : areasToActivate) {
        if (noted.area == area)
            return;
    }
    AreaToActivate noted{area, {}};
    for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::ActivationHistoryOrder))
        noted.history.emplace_back(sub);
    areasToActivate.push_back(std::move(noted));
}

// The active child goes in a batch. Whichever child becomes active in its
// place would be activated in turn as each next one goes, which costs far
// more than destroying it; so the one made active is the one longest
// inactive, which a batch of Close All destroys last. The last of all
// leaves its area before it is deleted: with no child active, Qt would take
// the deleted one for the active one and activate another.
void HandOnInBatch(QMdiArea* area, QMdiSubWindow* sub)
{
    NoteAreaToActivate(area);
    for (QMdiSubWindow* other : area->subWindowList(QMdiArea::ActivationHistoryOrder)) {
        if (other != sub && other->isVisible()) {
            area->setActiveSubWindow(other);
            return;
        }
    }
    area->setActiveSubWindow(nullptr);
    area->setFocus(Qt::OtherFocusReason);  // or the focus would pass to the next child, activating it
    area->removeSubWindow(sub);
}

// The child that was active before `sub`: the last of the others to have
// been active that is still shown, or 0.
QMdiSubWindow* ActiveBefore(QMdiArea* area, QMdiSubWindow* sub)
{
    const QList<QMdiSubWindow*> history = area->subWindowList(QMdiArea::ActivationHistoryOrder);
    for (auto it = history.rbegin(); it != history.rend(); ++it) {
        if (*it != sub && (*it)->isVisible())
            return *it;
    }
    return nullptr;
}

}  // namespace

void QtDriver::BeginDestroyingWindows() { ++batchesUnderway; }

void QtDriver::EndDestroyingWindows()
{
    if (batchesUnderway == 0 || --batchesUnderway > 0)
        return;
    for (const AreaToActivate& noted : std::exchange(areasToActivate, {})) {
        if (noted.area == nullptr)
            continue;
        for (auto it = noted.history.rbegin(); it != noted.history.rend(); ++it) {
            if (*it && (*it)->isVisible()) {
                noted.area->setActiveSubWindow(*it);
                break;
            }
        }
    }
}

// As the desktop's MDI does, the window active before the one going away
// becomes active, not the one made after it.
void QtDriver::HandOnActivation(HWND child)
{
    auto* sub = qobject_cast<QMdiSubWindow*>(OuterOf(RecordOf(child)));
    QMdiArea* area = sub ? sub->mdiArea() : nullptr;
    if (area == nullptr || area->currentSubWindow() != sub)
        return;
    if (batchesUnderway > 0) {
        HandOnInBatch(area, sub);
        return;
    }
    area->setActiveSubWindow(ActiveBefore(area, sub));
}

HWND QtDriver::MDIGetActive(HWND client, BOOL* maximized)
{
    QMdiArea* area = AreaOfClient(client);
    QMdiSubWindow* sub = area ? area->currentSubWindow() : nullptr;
    if (maximized)
        *maximized = sub && sub->isMaximized() ? TRUE : FALSE;
    return WindowOfSubWindow(sub);
}

void QtDriver::MDIActivate(HWND client, HWND child)
{
    QMdiArea* area = AreaOfClient(client);
    QMdiSubWindow* sub = SubWindowOf(child);
    if (area == nullptr || sub == nullptr || sub->mdiArea() != area)
        return;
    // Active first: a child restored while another is active keeps the
    // keyboard on its frame, and the arrow keys then scroll the area.
    area->setActiveSubWindow(sub);
    if (sub->isMinimized())
        sub->showNormal();
}

void QtDriver::MDINext(HWND client)
{
    if (QMdiArea* area = AreaOfClient(client))
        area->activateNextSubWindow();
}

void QtDriver::MDITile(HWND client)
{
    if (QMdiArea* area = AreaOfClient(client))
        area->tileSubWindows();
}

// How far each window of a cascade lies from the one behind it: a caption's
// height, down and to the right.
int CascadeStep(QMdiSubWindow* sub)
{
    QStyleOptionTitleBar caption;
    caption.initFrom(sub);
    return std::max(1, sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &caption, sub));
}

// Window > Cascade: the children that are not minimised, the active one
// last and on top, each a caption's height down and to the right of the one
// behind it, all of one size: as large as the client area allows after the
// offsets, so that the front one ends at its bottom-right corner. So many
// that the size would fall below the smallest useful one cascade in runs,
// each from the top-left. (QMdiArea's own cascade shrinks children to their
// smallest size.)
void QtDriver::MDICascade(HWND client)
{
    QMdiArea* area = AreaOfClient(client);
    if (area == nullptr)
        return;
    QMdiSubWindow* active = area->currentSubWindow();
    std::vector<QMdiSubWindow*> cascade;
    for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::CreationOrder)) {
        if (sub->isVisible() && !sub->isMinimized() && sub != active)
            cascade.push_back(sub);
    }
    if (active && active->isVisible() && !active->isMinimized())
        cascade.push_back(active);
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
    if (active)
        area->setActiveSubWindow(active);
}

void QtDriver::MDIIconArrange(HWND client)
{
    QMdiArea* area = AreaOfClient(client);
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

std::vector<HWND> QtDriver::MDIGetChildren(HWND client)
{
    std::vector<HWND> children;
    if (QMdiArea* area = AreaOfClient(client)) {
        for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::CreationOrder)) {
            if (const HWND child = WindowOfSubWindow(sub))
                children.push_back(child);
        }
    }
    return children;
}

std::vector<HWND> QtDriver::MDIGetChildrenFrontToBack(HWND client)
{
    std::vector<HWND> children;
    if (QMdiArea* area = AreaOfClient(client)) {
        const QList<QMdiSubWindow*> backToFront = area->subWindowList(QMdiArea::StackingOrder);
        for (auto it = backToFront.rbegin(); it != backToFront.rend(); ++it) {
            if (const HWND child = WindowOfSubWindow(*it))
                children.push_back(child);
        }
    }
    return children;
}

BOOL QtDriver::MDIShowSystemMenu(HWND client)
{
    QMdiArea* area = AreaOfClient(client);
    QMdiSubWindow* sub = area ? area->currentSubWindow() : nullptr;
    if (sub == nullptr)
        return FALSE;
    sub->showSystemMenu();
    return TRUE;
}
