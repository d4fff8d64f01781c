// A window that a modal dialog or message box blocks takes no activation.
//
// On the desktop this program comes from, activating such a window
// activates the dialog instead. A compositor or window manager that gives a
// click on the frame the keyboard would otherwise leave the keys with a
// window that drops them, and the dialog, perhaps hidden behind the frame,
// with none.
#include "platform/qt/qt_driver.h"

#include <QGuiApplication>
#include <QWindow>

namespace {

bool LiesWithin(const QWindow* window, const QWindow* ancestor)
{
    for (; window; window = window->transientParent() ? window->transientParent() : window->parent()) {
        if (window == ancestor)
            return true;
    }
    return false;
}

void GiveActivationToModalWindow(QWindow* activated)
{
    QWindow* modal = QGuiApplication::modalWindow();
    if (activated == nullptr || modal == nullptr || !modal->isVisible() || LiesWithin(activated, modal))
        return;
    modal->raise();
    modal->requestActivate();
}

}  // namespace

void KeepActivationWithModalWindows(QObject* hooks)
{
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QObject::connect(application, &QGuiApplication::focusWindowChanged, hooks, &GiveActivationToModalWindow);
}
