// A frame's menu bar on QMenuBar, made from a menu resource.
#include "platform/qt/menu_bar.h"
#include "platform/qt/qt_driver.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>
#include <QVariant>
#include <QElapsedTimer>
#include <QHash>

#include <algorithm>
#include <QKeyEvent>
#include <QWindow>

namespace {

// Where a popup stands in its menu resource, whichever end of the bar it
// is shown at.
const char* const kPopupPosition = "vexoPopupPosition";

// A screen reader's bridge holds each key press until the reader has seen it
// and then delivers it again, while Qt has already acted on the press's
// shortcut. So after Alt+F the press of Alt arrives late at the File popup
// it opened, which Alt would close at once. Every press of Alt is counted
// when it happens and when it is delivered; a popup swallows those that were
// pressed before it opened. And a key pressed while a popup was open
// arrives at the popup even when an earlier key has closed it: it goes on to
// where the focus is now.
class LateAltPresses : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (IsForClosedPopup(watched, event)) {
            QWidget* focus = QApplication::focusWidget();
            if (focus && focus != watched) {
                auto* key = static_cast<QKeyEvent*>(event);
                QKeyEvent again(key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat(),
                                key->count());
                QApplication::sendEvent(focus, &again);
            }
            return true;
        }
        if (!IsAltPress(event))
            return false;
        if (event->type() == QEvent::ShortcutOverride) {
            if (event->spontaneous() && watched->isWindowType()) {
                ++pressed_;
                sincePress_.start();
            }
            return false;
        }
        if (watched->isWindowType())
            ++delivered_;
        auto* popup = qobject_cast<QMenu*>(watched);
        if (popup == nullptr || late_.value(popup) == 0)
            return false;
        late_[popup] -= 1;
        return true;
    }

    // Alt presses not yet delivered when the popup opens are not for it.
    // One the reader kept for itself is never delivered: after a while
    // none counts as on its way.
    void Opened(QMenu* popup)
    {
        if (!sincePress_.isValid() || sincePress_.elapsed() > kDeliveryMs)
            delivered_ = pressed_;
        late_[popup] = std::max(0, pressed_ - delivered_);
    }

private:
    // The key goes to the popup's window first, which may not pass it on.
    static bool IsForClosedPopup(QObject* watched, QEvent* event)
    {
        if (event->type() != QEvent::KeyPress || event->spontaneous())
            return false;
        QMenu* popup = qobject_cast<QMenu*>(watched);
        if (popup == nullptr && watched->isWindowType()) {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (window->windowHandle() == watched)
                    popup = qobject_cast<QMenu*>(window);
            }
        }
        return popup && !popup->isVisible();
    }

    static bool IsAltPress(QEvent* event)
    {
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
            return false;
        return static_cast<QKeyEvent*>(event)->key() == Qt::Key_Alt;
    }

    static constexpr qint64 kDeliveryMs = 2000;
    int pressed_ = 0;
    int delivered_ = 0;
    QElapsedTimer sincePress_;
    QHash<QMenu*, int> late_;
};

LateAltPresses* LateAlt()
{
    QtDriver* driver = QtDriver::Running();
    if (driver->lateAltPresses == nullptr) {
        auto* filter = new LateAltPresses;
        filter->setParent(driver->Hooks());
        qApp->installEventFilter(filter);
        driver->lateAltPresses = filter;
    }
    return static_cast<LateAltPresses*>(driver->lateAltPresses);
}

QMenu* AddPopup(QMenuBar* bar, HWND frame, const MenuPopupResource& popup)
{
    QMenu* menu = bar->addMenu(QString::fromLatin1(popup.caption));
    LateAltPresses* late = LateAlt();
    QObject::connect(menu, &QMenu::aboutToShow, menu, [late, menu] { late->Opened(menu); });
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

    // The title the keyboard is on shows as chosen, also while its popup is
    // closed (Fusion marks it only with the popup open).
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        if (element == CE_MenuBarItem && (option->state & State_Selected) && widget && widget->hasFocus()) {
            QStyleOptionMenuItem chosen(*qstyleoption_cast<const QStyleOptionMenuItem*>(option));
            chosen.state |= State_Sunken;
            QProxyStyle::drawControl(element, &chosen, painter, widget);
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

// F10 puts the focus on the menu bar, its first title chosen, as pressing
// and releasing Alt does (the desktop this program comes from had both).
class MenuBarKey : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_F10 || key->modifiers() != Qt::NoModifier)
            return false;
        auto* frame = qobject_cast<QMainWindow*>(static_cast<QWidget*>(watched)->window());
        QMenuBar* bar = frame ? frame->menuBar() : nullptr;
        if (bar == nullptr || !bar->isVisible() || bar->actions().isEmpty())
            return false;
        if (bar->hasFocus()) {
            QKeyEvent leave(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(bar, &leave);
            return true;
        }
        // The menu bar's own way in from the keyboard: Alt pressed and
        // released with no other key between. (A modifier key's event
        // flips its own modifier: the press says Alt is down.)
        QKeyEvent altDown(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
        QApplication::sendEvent(frame, &altDown);
        QKeyEvent altUp(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
        QApplication::sendEvent(frame, &altUp);
        return true;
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
    auto* window = qobject_cast<QMainWindow*>(WidgetOfKind(frame, WindowKind::Frame));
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
    static auto* const f10 = [] {
        auto* filter = new MenuBarKey;
        qApp->installEventFilter(filter);
        return filter;
    }();
    (void)f10;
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
