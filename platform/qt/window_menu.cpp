// An MDI client's window menu: the list of open children at its end, shown
// afresh whenever the menu opens.
#include "platform/qt/mdi_area.h"
#include "platform/qt/menu_bar.h"
#include "platform/window_manager.h"
#include "platform/window_list.h"
#include "platform/qt/window_record.h"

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
    WindowRecord* record = RecordOf(client);
    QMdiArea* area = AreaOfClient(client);
    if (record == nullptr || area == nullptr || record->windowMenu.isNull())
        return;
    QMenu* menu = record->windowMenu;
    RemoveList(menu);
    record->listedChildren.clear();
    const std::vector<WindowListItem> items = WindowListItems(OpenChildren(area), record->firstChildCommand);
    if (items.empty())
        return;
    MarkAsListed(menu->addSeparator());
    const HWND frame = HandleOf(record->parent);
    for (const WindowListItem& item : items) {
        QAction* action = MarkAsListed(menu->addAction(QString::fromStdString(item.text)));
        const UINT command = item.command;
        QObject::connect(action, &QAction::triggered, action, [frame, command] { PostMenuCommand(frame, command); });
        record->listedChildren.push_back(item.child);
    }
}

}  // namespace

BOOL MDISetMenu(HWND client, int position, UINT firstChildCommand)
{
    WindowRecord* record = RecordOf(client);
    if (record == nullptr || record->kind != WindowKind::MDIClient || record->parent == nullptr)
        return FALSE;
    QMenu* menu = PopupOfMenuBar(HandleOf(record->parent), position);
    if (menu == nullptr)
        return FALSE;
    QMdiArea* area = AreaOfClient(client);
    if (record->windowMenu != menu) {
        if (record->windowMenu) {
            RemoveList(record->windowMenu);
            QObject::disconnect(record->windowMenu, nullptr, area, nullptr);
        }
        QObject::connect(menu, &QMenu::aboutToShow, area, [client] { RefreshWindowList(client); });
    }
    record->windowMenu = menu;
    record->firstChildCommand = firstChildCommand;
    record->listedChildren.clear();
    return TRUE;
}

BOOL MDIActivateListed(HWND client, UINT command)
{
    WindowRecord* record = RecordOf(client);
    if (record == nullptr || record->kind != WindowKind::MDIClient || command < record->firstChildCommand)
        return FALSE;
    const size_t index = command - record->firstChildCommand;
    if (index >= record->listedChildren.size())
        return FALSE;
    const HWND child = record->listedChildren[index];
    if (!IsWindow(child))
        return FALSE;
    MDIActivate(client, child);
    return TRUE;
}
