// An MDI child's frame as a screen reader finds it: a named part of the
// program's window, not a window of its own.
//
// Qt gives the frame the role of a top-level frame, and a reader takes the
// program's window for another window whenever something happens in it: a
// click on the maze moved the reader's focus onto the program's frame, where
// it heard nothing of the maze any more, and a menu opened from the child
// said the program's name in place of the menu.
#include "platform/qt/qt_driver.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMdiSubWindow>

namespace {

class ChildFrameAccessible : public QAccessibleWidget {
public:
    explicit ChildFrameAccessible(QMdiSubWindow* sub) : QAccessibleWidget(sub, QAccessible::Grouping) {}

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? widget()->windowTitle() : QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* ChildFrameAccessibleFor(const QString&, QObject* object)
{
    auto* sub = qobject_cast<QMdiSubWindow*>(object);
    return sub ? new ChildFrameAccessible(sub) : nullptr;
}

}  // namespace

void DescribeChildFramesAsParts()
{
    static const bool installed = (QAccessible::installFactory(&ChildFrameAccessibleFor), true);
    (void)installed;
}
