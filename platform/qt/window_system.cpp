// Bringing the window system up for the process.
#include "platform/qt/window_record.h"

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>

namespace {

// Sees every pointer event the application gets, for GetCursorPos.
class PointerWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            NotePointerPosition(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
            break;
        case QEvent::Enter:
            NotePointerPosition(static_cast<QEnterEvent*>(event)->globalPosition().toPoint());
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
};

char instanceToken;

}  // namespace

HINSTANCE StartWindowSystem(int argc, char** argv)
{
    // QApplication keeps references to argc and argv for as long as it lives,
    // so they are statics of the function that makes it.
    // cppcheck-suppress variableScope
    static int storedArgc = 0;
    static char programName[] = "vexo";
    // cppcheck-suppress variableScope
    static char* defaultArgv[] = {programName, nullptr};
    static QApplication* application = nullptr;
    if (application == nullptr && QCoreApplication::instance() == nullptr) {
        storedArgc = argc > 0 && argv ? argc : 1;
        application = new QApplication(storedArgc, argc > 0 && argv ? argv : defaultArgv);
        QApplication::setQuitOnLastWindowClosed(false);
    }
    static bool watching = false;
    if (!watching && QCoreApplication::instance()) {
        QCoreApplication::instance()->installEventFilter(new PointerWatcher(QCoreApplication::instance()));
        DispatchDuringModalLoops();
        watching = true;
    }
    return reinterpret_cast<HINSTANCE>(&instanceToken);
}
