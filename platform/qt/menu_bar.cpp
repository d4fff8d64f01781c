// A frame's menu bar on QMenuBar, made from a menu resource.
#include "platform/qt/menu_bar.h"
#include "platform/qt/qt_driver.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QVariant>

namespace {

// Where a popup stands in its menu resource, whichever end of the bar it
// is shown at.
const char* const kPopupPosition = "vexoPopupPosition";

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
        QObject::connect(action, &QAction::triggered, action, [frame, command] { PostMenuCommand(frame, command); });
    }
    return menu;
}

// Alt pressed and released alone selects the menu bar, as the desktop this
// program comes from did, and a menu bar whose style draws its separator
// puts the popups after it at its right end. The right-hand corner stays
// free, for QMdiSubWindow puts a maximised child's buttons there in place of
// any widget we might set.
class FrameMenuBarStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override
    {
        if (hint == SH_DrawMenuBarSeparator || hint == SH_MenuBar_AltKeyNavigation)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

void UseFrameMenuBarStyle(QMenuBar* bar)
{
    if (dynamic_cast<FrameMenuBarStyle*>(bar->style()) != nullptr)
        return;
    auto* style = new FrameMenuBarStyle(QApplication::style()->name());
    style->setParent(bar);
    bar->setStyle(style);
}

QMenuBar* MenuBarOf(HWND frame)
{
    WindowRecord* record = RecordOf(frame);
    auto* window = record && record->kind == WindowKind::Frame ? qobject_cast<QMainWindow*>(WidgetOf(record)) : nullptr;
    return window ? window->menuBar() : nullptr;
}

}  // namespace

void PostMenuCommand(HWND frame, UINT command) { PostMessage(frame, WM_COMMAND, static_cast<WPARAM>(command), 0); }

QMenu* PopupOfMenuBar(HWND frame, int position)
{
    QMenuBar* bar = MenuBarOf(frame);
    if (bar == nullptr)
        return nullptr;
    for (QAction* action : bar->actions()) {
        QMenu* popup = action->menu();
        if (popup && popup->property(kPopupPosition) == QVariant(position))
            return popup;
    }
    return nullptr;
}

BOOL QtDriver::SetFrameMenu(HWND frame, const MenuResource& menu)
{
    QMenuBar* bar = MenuBarOf(frame);
    if (bar == nullptr)
        return FALSE;
    // A menu bar given before goes with its popups.
    for (QAction* action : bar->actions()) {
        if (action->menu() && action->menu()->parent() == bar)
            delete action->menu();
    }
    bar->clear();
    bar->setNativeMenuBar(false);
    UseFrameMenuBarStyle(bar);
    // The popups for the left, then those for the right end behind a separator.
    bool separated = false;
    for (const bool rightEnd : {false, true}) {
        for (int i = 0; i < menu.popupCount; ++i) {
            const MenuPopupResource& popup = menu.popups[i];
            if (popup.atRightEnd != rightEnd)
                continue;
            if (rightEnd && !separated) {
                bar->addSeparator();
                separated = true;
            }
            AddPopup(bar, frame, popup)->setProperty(kPopupPosition, i);
        }
    }
    return TRUE;
}
