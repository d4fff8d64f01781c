// The menu bar of a frame window, on QMenuBar.
#include "framework/frame_menu.h"

#include "framework/tmdiframe.h"
#include "platform/qt/window_bridge.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProxyStyle>

#include <vector>

struct FrameMenu {
    HWND frame = nullptr;
    QPointer<QMenu> childMenu;
    std::vector<QPointer<QAction>> listActions;  // the separator and one item a child
    std::vector<HWND> listedChildren;
};

namespace {

void PostCommand(HWND frame, UINT command) { PostMessage(frame, WM_COMMAND, static_cast<WPARAM>(command), 0); }

QMenu* AddPopup(QMenuBar* bar, HWND frame, const MenuPopupResource& popup)
{
    QMenu* menu = bar->addMenu(QString::fromLatin1(popup.caption));
    for (int i = 0; i < popup.itemCount; ++i) {
        const MenuItemResource& item = popup.items[i];
        if (item.caption == nullptr) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(QString::fromLatin1(item.caption));
        const UINT command = item.command;
        QObject::connect(action, &QAction::triggered, action, [frame, command] { PostCommand(frame, command); });
    }
    return menu;
}

QMdiArea* ClientArea(HWND frame)
{
    auto* window = qobject_cast<QMainWindow*>(WidgetOfWindow(frame));
    return window ? qobject_cast<QMdiArea*>(window->centralWidget()) : nullptr;
}

// An ampersand in a caption is shown, not taken for an access letter.
QString ListCaption(const QString& caption)
{
    QString text = caption;
    text.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return text;
}

void RefreshChildList(FrameMenu* state)
{
    for (QPointer<QAction>& action : state->listActions)
        delete action.data();
    state->listActions.clear();
    state->listedChildren.clear();
    QMdiArea* area = ClientArea(state->frame);
    if (area == nullptr || state->childMenu.isNull())
        return;
    const QList<QMdiSubWindow*> windows = area->subWindowList(QMdiArea::CreationOrder);
    if (windows.isEmpty())
        return;
    state->listActions.emplace_back(state->childMenu->addSeparator());
    for (QMdiSubWindow* window : windows) {
        const UINT command = CM_FIRSTCHILDITEM + static_cast<UINT>(state->listedChildren.size());
        state->listedChildren.push_back(WindowOfWidget(window->widget()));
        QAction* action = state->childMenu->addAction(ListCaption(window->windowTitle()));
        const HWND frame = state->frame;
        QObject::connect(action, &QAction::triggered, action, [frame, command] { PostCommand(frame, command); });
        state->listActions.emplace_back(action);
    }
}

// A menu bar whose style draws its separator puts the popups after it at
// its right end. The right-hand corner stays free, for QMdiSubWindow puts a
// maximised child's buttons there in place of any widget we might set.
class RightEndMenuBarStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override
    {
        // Alt pressed and released alone selects the menu bar, as the
        // desktop this program comes from did.
        if (hint == SH_DrawMenuBarSeparator || hint == SH_MenuBar_AltKeyNavigation)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

void PutTheRestAtTheRightEnd(QMenuBar* bar)
{
    auto* style = new RightEndMenuBarStyle(QApplication::style()->name());
    style->setParent(bar);
    bar->setStyle(style);
    bar->addSeparator();
}

}  // namespace

FrameMenu* BuildFrameMenu(HWND frame, const MenuResource& menu, int childMenuPos)
{
    auto* window = qobject_cast<QMainWindow*>(WidgetOfWindow(frame));
    if (window == nullptr)
        return nullptr;
    auto* state = new FrameMenu;
    state->frame = frame;
    QMenuBar* bar = window->menuBar();
    bar->setNativeMenuBar(false);
    // The popups for the left, then those for the right end behind a separator.
    bool separated = false;
    for (const bool rightEnd : {false, true}) {
        for (int i = 0; i < menu.popupCount; ++i) {
            const MenuPopupResource& popup = menu.popups[i];
            if (popup.atRightEnd != rightEnd)
                continue;
            if (rightEnd && !separated) {
                PutTheRestAtTheRightEnd(bar);
                separated = true;
            }
            QMenu* added = AddPopup(bar, frame, popup);
            if (i == childMenuPos) {
                state->childMenu = added;
                QObject::connect(added, &QMenu::aboutToShow, added, [state] { RefreshChildList(state); });
            }
        }
    }
    return state;
}

void FreeFrameMenu(FrameMenu* menu) { delete menu; }

HWND ListedChild(const FrameMenu* menu, UINT command)
{
    if (menu == nullptr || command < CM_FIRSTCHILDITEM)
        return nullptr;
    const size_t index = command - CM_FIRSTCHILDITEM;
    return index < menu->listedChildren.size() ? menu->listedChildren[index] : nullptr;
}
