// An MDI child's system menu, as the desktop this program comes from has it:
// Restore, Move, Size, Minimize, Maximize, Close (Ctrl+F4) and Next
// (Ctrl+F6), each greyed while the child's state does not allow it. Move
// and Size work by the keyboard: the arrow keys move the child or the edges
// they pick, Enter keeps the new place, Esc puts the child back; as a drag
// of the caption does, they keep the caption within reach inside the area.
// A screen reader is told the mode, each step and its end.
#include "platform/qt/accessible_news.h"
#include "platform/qt/accessible_system_menu.h"
#include "platform/qt/mdi_area.h"
#include "platform/qt/widget_of_window.h"
#include "platform/window_manager.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <optional>

namespace {

// How far one arrow key moves a child or one of its edges, in pixels.
constexpr int kKeyboardStep = 8;

enum class Tracking { Move, Size };

// How much of the caption stays inside the area, across, in caption heights:
// its buttons and some of its title, to take with the pointer.
constexpr int kCaptionsKeptAcross = 6;

int CaptionHeight(const QMdiSubWindow* sub)
{
    if (const QWidget* inside = sub->widget())
        return std::max(inside->geometry().top(), 1);
    return sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub);
}

// `geometry` with its caption brought back inside `area` where it left it:
// the whole height of the caption, and some of its width. A move keeps the
// size; a change of size keeps the edges that were not moved.
QRect KeepCaptionWithin(QRect geometry, const QRect& area, int caption, Tracking tracking)
{
    const int across = std::min(geometry.width(), kCaptionsKeptAcross * caption);
    const int leastLeft = area.left() + across - geometry.width();
    const int mostLeft = area.right() + 1 - across;
    const int mostTop = area.bottom() + 1 - caption;
    if (tracking == Tracking::Move) {
        geometry.moveLeft(std::clamp(geometry.left(), std::min(leastLeft, mostLeft), mostLeft));
        geometry.moveTop(std::clamp(geometry.top(), area.top(), std::max(area.top(), mostTop)));
        return geometry;
    }
    geometry.setLeft(std::min(geometry.left(), mostLeft));
    geometry.setRight(std::max(geometry.right(), area.left() + across - 1));
    geometry.setTop(std::clamp(geometry.top(), area.top(), std::max(area.top(), mostTop)));
    return geometry;
}

// While a child is moved or sized by the keyboard, every key is for that and
// for nothing else; a click, or another program taking the keyboard, ends it
// where the child then is.
class KeyboardTracker : public QObject {
public:
    KeyboardTracker(QMdiSubWindow* sub, Tracking tracking) : sub_(sub), tracking_(tracking), before_(sub->geometry())
    {
        qApp->installEventFilter(this);
        TellNewsWhereTheFocusIs(tracking == Tracking::Move
                                    ? QStringLiteral("moving: arrow keys move the window, Enter keeps it, Esc puts "
                                                     "it back")
                                    : QStringLiteral("sizing: arrow keys move an edge, Enter keeps the size, Esc puts "
                                                     "it back"));
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (sub_.isNull()) {
            deleteLater();
            return false;
        }
        switch (event->type()) {
        case QEvent::KeyPress:
            Key(static_cast<QKeyEvent*>(event)->key());
            return true;
        case QEvent::ShortcutOverride:
            event->accept();
            return true;
        case QEvent::KeyRelease:
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::ApplicationDeactivate:  // the keys go elsewhere now
            End(true);
            return false;
        default:
            return false;
        }
    }

private:
    void Key(int key)
    {
        switch (key) {
        case Qt::Key_Left: Step(-1, 0); break;
        case Qt::Key_Right: Step(1, 0); break;
        case Qt::Key_Up: Step(0, -1); break;
        case Qt::Key_Down: Step(0, 1); break;
        case Qt::Key_Return:
        case Qt::Key_Enter: End(true); break;
        case Qt::Key_Escape: End(false); break;
        default: break;
        }
    }

    void Step(int dx, int dy)
    {
        const QRect was = sub_->geometry();
        QRect geometry = was;
        if (tracking_ == Tracking::Move) {
            geometry.translate(dx * kKeyboardStep, dy * kKeyboardStep);
        } else {
            // The first key across picks the left or the right edge, the
            // first one up or down the top or the bottom; later ones move it.
            if (dx != 0 && horizontalEdge_ == 0)
                horizontalEdge_ = dx;
            if (dy != 0 && verticalEdge_ == 0)
                verticalEdge_ = dy;
            const QSize least = sub_->minimumSizeHint().expandedTo(sub_->minimumSize());
            if (horizontalEdge_ < 0)
                geometry.setLeft(std::min(geometry.left() + dx * kKeyboardStep, geometry.right() + 1 - least.width()));
            else if (dx != 0)
                geometry.setRight(std::max(geometry.right() + dx * kKeyboardStep, geometry.left() + least.width() - 1));
            if (verticalEdge_ < 0)
                geometry.setTop(std::min(geometry.top() + dy * kKeyboardStep, geometry.bottom() + 1 - least.height()));
            else if (dy != 0)
                geometry.setBottom(std::max(geometry.bottom() + dy * kKeyboardStep, geometry.top() + least.height() - 1));
        }
        if (const QWidget* area = sub_->parentWidget())
            geometry = KeepCaptionWithin(geometry, area->rect(), CaptionHeight(sub_), tracking_);
        sub_->setGeometry(geometry);
        TellNewsWhereTheFocusIs(StepNews(was, sub_->geometry()));
    }

    QString StepNews(const QRect& was, const QRect& is) const
    {
        if (is == was)
            return QStringLiteral("edge");
        if (tracking_ == Tracking::Move)
            return is.left() < was.left()  ? QStringLiteral("left")
                   : is.left() > was.left() ? QStringLiteral("right")
                   : is.top() < was.top()   ? QStringLiteral("up")
                                            : QStringLiteral("down");
        if (is.width() != was.width())
            return is.width() > was.width() ? QStringLiteral("wider") : QStringLiteral("narrower");
        return is.height() > was.height() ? QStringLiteral("taller") : QStringLiteral("shorter");
    }

    void End(bool keep)
    {
        qApp->removeEventFilter(this);
        if (!keep && sub_)
            sub_->setGeometry(before_);
        const bool moving = tracking_ == Tracking::Move;
        TellNewsWhereTheFocusIs(keep ? (moving ? QStringLiteral("moved") : QStringLiteral("sized"))
                                     : (moving ? QStringLiteral("move cancelled") : QStringLiteral("size cancelled")));
        deleteLater();
    }

    QPointer<QMdiSubWindow> sub_;
    Tracking tracking_;
    QRect before_;
    int horizontalEdge_ = 0;  // -1 the left, 1 the right, 0 none yet
    int verticalEdge_ = 0;    // -1 the top, 1 the bottom
};

// A shown popup keeps its native window and a backing store of its size
// (shared memory with the X server) for as long as it lives; each child has a
// menu of its own, so a hundred children opened once hold a hundred of them.
// Once the menu has closed those go back, and the next popup makes them anew.
class SystemMenu : public QMenu {
public:
    using QMenu::QMenu;

protected:
    void hideEvent(QHideEvent* event) override
    {
        QMenu::hideEvent(event);
        // Not in the middle of hiding: the popup is let go of first.
        QTimer::singleShot(0, this, [this] {
            if (!isVisible())
                destroy();
        });
    }
};

struct SystemMenuItems {
    QAction* restore;
    QAction* move;
    QAction* size;
    QAction* minimize;
    QAction* maximize;
    QAction* next;
};

void ShowWhatTheStateAllows(QMdiSubWindow* sub, const SystemMenuItems& items)
{
    const bool minimized = sub->isMinimized();
    const bool maximized = sub->isMaximized();
    items.restore->setEnabled(minimized || maximized);
    items.move->setEnabled(!maximized);
    items.size->setEnabled(!minimized && !maximized);
    items.minimize->setEnabled(!minimized);
    items.maximize->setEnabled(!maximized);
    items.next->setEnabled(sub->mdiArea() && sub->mdiArea()->subWindowList().size() > 1);
}

// The items, made the first time the menu opens: a window that is never
// asked for its system menu, as most are not, costs no actions.
SystemMenuItems FillSystemMenu(QMenu* menu, QMdiSubWindow* sub)
{
    QPointer<QMdiSubWindow> child(sub);
    SystemMenuItems items{};
    items.restore = menu->addAction(QStringLiteral("&Restore"), sub, [child] { child->showNormal(); });
    items.move = menu->addAction(QStringLiteral("&Move"), sub, [child] { new KeyboardTracker(child, Tracking::Move); });
    items.size = menu->addAction(QStringLiteral("&Size"), sub, [child] { new KeyboardTracker(child, Tracking::Size); });
    items.minimize = menu->addAction(QStringLiteral("Mi&nimize"), sub, [child] { child->showMinimized(); });
    items.maximize = menu->addAction(QStringLiteral("Ma&ximize"), sub, [child] { child->showMaximized(); });
    menu->addSeparator();
    QAction* close = menu->addAction(QStringLiteral("&Close"), sub, [child] { child->close(); });
    close->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
    menu->addSeparator();
    items.next = menu->addAction(QStringLiteral("Nex&t"), sub, [child] {
        if (QMdiArea* area = child->mdiArea())
            MDINext(WindowOfWidget(area));
    });
    items.next->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F6));
    // The keys are the MDI keys, which the program's queue carries; in the
    // menu they are only shown.
    for (QAction* action : {close, items.next})
        action->setShortcutContext(Qt::WidgetShortcut);
    return items;
}

}  // namespace

void GiveSystemMenu(QMdiSubWindow* sub)
{
    auto* menu = new SystemMenu(sub);
    MarkAsSystemMenu(menu);
    QObject::connect(menu, &QMenu::aboutToShow, sub, [menu, sub, items = std::optional<SystemMenuItems>()]() mutable {
        if (!items)
            items = FillSystemMenu(menu, sub);
        ShowWhatTheStateAllows(sub, *items);
        // As a menu of the menu bar opens, on its first item: the keyboard
        // and a screen reader start there.
        QTimer::singleShot(0, menu, [menu] {
            if (!menu->isVisible() || menu->activeAction())
                return;
            for (QAction* action : menu->actions()) {
                if (action->isEnabled() && !action->isSeparator()) {
                    menu->setActiveAction(action);
                    return;
                }
            }
        });
    });
    sub->setSystemMenu(menu);
}
