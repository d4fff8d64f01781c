// A child's system menu as a screen reader finds it: a popup menu named
// "Window menu" inside the program's window, whose items say their keys.
//
// Qt's own accessible for a popup that no menu bar or menu opened puts it
// beside the program's windows, as a window of its own; a reader then takes
// the frame's activation, which comes as the popup opens, for a move of the
// focus away from the menu. Its items give their shortcut in a form readers
// do not speak, so Close (Ctrl+F4) and Next (Ctrl+F6) came without their keys.
#include "platform/qt/accessible_system_menu.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QPointer>

#include <unordered_map>

namespace {

const char* const SystemMenuMark = "vexoSystemMenu";

class SystemMenuAccessible;

// One item. Qt keeps it (by its id) until its action or the menu goes.
class ItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    ItemAccessible(QMenu* menu, QAction* action) : menu_(menu), action_(action) {}

    bool isValid() const override { return !menu_.isNull() && !action_.isNull(); }
    QObject* object() const override { return action_.data(); }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(menu_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        if (!isValid() || action_->isSeparator())
            return QString();
        if (t == QAccessible::Name)
            return QString(action_->text()).remove(QLatin1Char('&'));
        if (t == QAccessible::Accelerator)
            return action_->shortcut().toString(QKeySequence::NativeText);
        return QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        const QRect at = menu_->actionGeometry(action_);
        return QRect(menu_->mapToGlobal(at.topLeft()), at.size());
    }
    QAccessible::Role role() const override
    {
        return isValid() && action_->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
    }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid())
            return state;
        state.invisible = !menu_->isVisible() || !action_->isVisible();
        state.disabled = !action_->isEnabled();
        state.focusable = !action_->isSeparator();
        state.focused = menu_->isVisible() && menu_->activeAction() == action_;
        state.hotTracked = state.focused;
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override
    {
        return isValid() && action_->isEnabled() && !action_->isSeparator() ? QStringList{pressAction()}
                                                                            : QStringList();
    }
    void doAction(const QString& name) override
    {
        if (name != pressAction() || !isValid() || !action_->isEnabled())
            return;
        menu_->setActiveAction(action_);
        menu_->close();
        action_->trigger();
    }
    // In the form readers take apart: the access key, the path to the item
    // (none), the item's own key as the desktop writes it.
    QStringList keyBindingsForAction(const QString& name) const override
    {
        if (name != pressAction() || !isValid())
            return {};
        const QString label = action_->text();
        const int amp = label.indexOf(QLatin1Char('&'));
        const QString mnemonic = amp >= 0 && amp + 1 < label.size() ? label.mid(amp + 1, 1).toLower() : QString();
        return {mnemonic + QStringLiteral(";;") + DesktopKeyName(action_->shortcut())};
    }

private:
    static QString DesktopKeyName(const QKeySequence& keys)
    {
        if (keys.isEmpty())
            return QString();
        const QKeyCombination combination = keys[0];
        QString name;
        if (combination.keyboardModifiers() & Qt::ControlModifier)
            name += QStringLiteral("<Control>");
        if (combination.keyboardModifiers() & Qt::ShiftModifier)
            name += QStringLiteral("<Shift>");
        if (combination.keyboardModifiers() & Qt::AltModifier)
            name += QStringLiteral("<Alt>");
        return name + QKeySequence(combination.key()).toString(QKeySequence::PortableText);
    }

    QPointer<QMenu> menu_;
    QPointer<QAction> action_;
};

class SystemMenuAccessible : public QAccessibleWidget {
public:
    explicit SystemMenuAccessible(QMenu* menu) : QAccessibleWidget(menu, QAccessible::PopupMenu) {}

    QMenu* Menu() const { return static_cast<QMenu*>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? Menu()->windowTitle() : QAccessibleWidget::text(t);
    }
    // Inside the program's window, as a menu bar's menus are: a reader takes
    // a child's frame for a window of its own.
    QAccessibleInterface* parent() const override
    {
        QWidget* owner = Menu()->parentWidget();
        return owner ? QAccessible::queryAccessibleInterface(owner->window()) : QAccessibleWidget::parent();
    }
    int childCount() const override { return static_cast<int>(Menu()->actions().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QList<QAction*> actions = Menu()->actions();
        return index >= 0 && index < actions.size() ? ItemFor(actions[index]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && child->object() ? static_cast<int>(Menu()->actions().indexOf(child->object())) : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        QAction* action = Menu()->actionAt(Menu()->mapFromGlobal(QPoint(x, y)));
        return action ? ItemFor(action) : nullptr;
    }
    QAccessibleInterface* focusChild() const override
    {
        QAction* active = Menu()->activeAction();
        return active ? ItemFor(active) : nullptr;
    }

private:
    QAccessibleInterface* ItemFor(QAction* action) const
    {
        QAccessible::Id& id = items_[action];
        if (id == 0 || QAccessible::accessibleInterface(id) == nullptr)
            id = QAccessible::registerAccessibleInterface(new ItemAccessible(Menu(), action));
        return QAccessible::accessibleInterface(id);
    }

    mutable std::unordered_map<const QAction*, QAccessible::Id> items_;
};

QAccessibleInterface* SystemMenuAccessibleFor(const QString&, QObject* object)
{
    auto* menu = qobject_cast<QMenu*>(object);
    return menu && menu->property(SystemMenuMark).toBool() ? new SystemMenuAccessible(menu) : nullptr;
}

}  // namespace

void MarkAsSystemMenu(QMenu* menu)
{
    static const bool installed = (QAccessible::installFactory(&SystemMenuAccessibleFor), true);
    (void)installed;
    menu->setProperty(SystemMenuMark, true);
    menu->setWindowTitle(QStringLiteral("Window menu"));
}
