// A key typed while a minimised child has the keyboard does nothing; a
// screen reader user is told why.
#include "platform/qt/accessible_news.h"
#include "platform/qt/qt_driver.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMdiSubWindow>

namespace {

bool IsModifier(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
           key == Qt::Key_AltGr || key == Qt::Key_Super_L || key == Qt::Key_Super_R;
}

class MinimisedChildKeys : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* sub = qobject_cast<QMdiSubWindow*>(watched);
        const auto* key = static_cast<QKeyEvent*>(event);
        // Keys with Ctrl or Alt are the program's and the menus' keys.
        if (sub && sub->isMinimized() && !IsModifier(key->key()) &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            TellNewsWhereTheFocusIs(QStringLiteral("minimised"));
        return false;
    }
};

}  // namespace

void TellKeysOfMinimisedChildren(QObject* hooks)
{
    QCoreApplication::instance()->installEventFilter(new MinimisedChildKeys(hooks));
}
