// A window that the keys come to is the active window.
//
// The window system gives a window the keyboard and sends it the keys typed
// next. Qt on Wayland makes the window active only after a round trip to the
// compositor, so keys typed at once (Alt+W just after the frame was chosen,
// say) arrive while no window of the program counts as active, and an
// access key, which belongs to the active window, does nothing. A key for a
// window that Qt does not count as active yet makes it active first.
#include "platform/qt/qt_driver.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace {

QWidget* WidgetOfNativeWindow(const QWindow* window)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->windowHandle() == window)
            return widget;
    }
    return nullptr;
}

// Not while a popup has the keys, nor for a window that a modal one blocks.
void ActivateForKeys(QWindow* window)
{
    if (QGuiApplication::focusWindow() == window || QApplication::activePopupWidget() != nullptr)
        return;
    QWidget* widget = WidgetOfNativeWindow(window);
    if (widget == nullptr || widget == QApplication::activeWindow() || widget->windowType() == Qt::Popup ||
        !widget->isVisible())
        return;
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != nullptr && modal != widget)
        return;
    QApplication::setActiveWindow(widget);
}

// Qt offers a key to the window as a shortcut override before it looks for
// the shortcut the key stands for.
class KeyedActivation : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ShortcutOverride && event->spontaneous() && watched->isWindowType())
            ActivateForKeys(static_cast<QWindow*>(watched));
        return false;
    }
};

}  // namespace

void ActivateWindowsThatGetKeys(QObject* hooks)
{
    QCoreApplication::instance()->installEventFilter(new KeyedActivation(hooks));
}
