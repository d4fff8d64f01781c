// An MDI client's window menu: the list of open children at its end, shown
// afresh whenever the menu opens.
#include "platform/qt/mdi_area.h"
#include "platform/qt/menu_bar.h"
#include "platform/qt/qt_driver.h"
#include "platform/windows/window_list.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

namespace {

// The list's own actions carry this name, so that they can be told from the
// menu's items.
const char* const kListActionName = "vexoWindowListItem";

void RemoveList(QMenu* menu)
{
    for (QAction* action : menu->actions()) {
        if (action->objectName() == QLatin1String(kListActionName))
            delete action;
    }
}

QAction* MarkAsListed(QAction* action)
{
    action->setObjectName(QLatin1String(kListActionName));
    return action;
}

std::vector<OpenChild> OpenChildren(QMdiArea* area)
{
    std::vector<OpenChild> children;
    for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::CreationOrder))
        children.push_back({WindowOfSubWindow(sub), sub->windowTitle().toStdString()});
    return children;
}

void RefreshWindowList(HWND client)
{
    QMdiArea* area = AreaOfClient(client);
    QtWindow* shown = ShownAs<QtWindow>(client);
    if (area == nullptr || shown->windowMenu.isNull())
        return;
    QMenu* menu = shown->windowMenu;
    RemoveList(menu);
    const HWND active = WindowOfSubWindow(area->currentSubWindow());
    const std::vector<WindowListItem> items = ListChildrenInWindowMenu(client, OpenChildren(area), active);
    if (items.empty())
        return;
    MarkAsListed(menu->addSeparator());
    const HWND frame = ParentWindow(client);
    for (const WindowListItem& item : items) {
        QAction* action = MarkAsListed(menu->addAction(QString::fromStdString(item.text)));
        // Only the active child's item is checkable: some styles draw an
        // empty box beside any other checkable item.
        action->setCheckable(item.checked);
        action->setChecked(item.checked);
        const UINT command = item.command;
        QObject::connect(action, &QAction::triggered, action, [frame, command] { PostMenuCommand(frame, command); });
    }
}

}  // namespace

BOOL QtDriver::MDISetMenu(HWND client, int position)
{
    QMenu* menu = PopupOfMenuBar(ParentWindow(client), position);
    if (menu == nullptr)
        return FALSE;
    QMdiArea* area = AreaOfClient(client);
    QtWindow* shown = ShownAs<QtWindow>(client);
    if (shown->windowMenu != menu) {
        if (shown->windowMenu) {
            RemoveList(shown->windowMenu);
            QObject::disconnect(shown->windowMenu, nullptr, area, nullptr);
        }
        QObject::connect(menu, &QMenu::aboutToShow, area, [client] { RefreshWindowList(client); });
    }
    shown->windowMenu = menu;
    return TRUE;
}
