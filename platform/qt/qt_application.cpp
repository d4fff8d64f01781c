// Bringing the window system up for the process, on the Qt driver.
#include "platform/qt/qt_driver.h"
#include "platform/qt/qt_translations.h"

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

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
            WakeInputWait();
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

// The application StartWindowSystem made. It lives until the process ends:
// deleting it hung the program on Wayland, where Qt's display waits in its
// destructor for an event thread that is itself waiting for the compositor.
std::unique_ptr<QApplication>& Application()
{
    static std::unique_ptr<QApplication>* application = new std::unique_ptr<QApplication>;
    return *application;
}

// Qt ends a start on a display it cannot reach in a fatal error: an abort,
// a core dump and advice to reinstall. While the application is made, the
// platform's warnings are held back; a fatal error after them becomes one
// line that says what was tried, and exit status 1. Without one, the
// warnings are told as ever once the application is up.
struct StartupMessages {
    static QtMessageHandler& Previous()
    {
        static QtMessageHandler previous = nullptr;
        return previous;
    }
    static std::vector<std::string>& Held()
    {
        static std::vector<std::string> held;
        return held;
    }

    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (type == QtFatalMsg) {
            const std::string why = Held().empty() ? "the window system could not start" : Held().front();
            std::fprintf(stderr, "vexo: No display to open windows on: %s.\n", why.c_str());
            std::_Exit(1);
        }
        if (context.category != nullptr && std::strncmp(context.category, "qt.qpa", 6) == 0) {
            Held().push_back(message.toStdString());
            return;
        }
        Tell(type, context, message);
    }

    static void Tell(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (Previous() != nullptr)
            Previous()(type, context, message);
        else
            std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    }

    StartupMessages() { Previous() = qInstallMessageHandler(Handle); }
    ~StartupMessages()
    {
        qInstallMessageHandler(Previous());
        for (const std::string& warning : Held())
            std::fprintf(stderr, "%s\n", warning.c_str());
        Held().clear();
    }
};

// QApplication keeps references to argc and argv for as long as it lives.
std::unique_ptr<QApplication> MakeApplication(int argc, char** argv)
{
    // cppcheck-suppress variableScope
    static int storedArgc = 0;
    static char programName[] = "vexo";
    // cppcheck-suppress variableScope
    static char* defaultArgv[] = {programName, nullptr};
    if (QCoreApplication::instance() != nullptr)
        return nullptr;
    storedArgc = argc > 0 && argv ? argc : 1;
    const StartupMessages holding;
    auto application = std::make_unique<QApplication>(storedArgc, argc > 0 && argv ? argv : defaultArgv);
    QApplication::setQuitOnLastWindowClosed(false);
    InstallQtTranslations(*application);
    return application;
}

}  // namespace

bool WidgetApplicationRunning() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

QtDriver::QtDriver() : hooks_(std::make_unique<QObject>())
{
    if (QCoreApplication::instance() == nullptr)
        return;
    QCoreApplication::instance()->installEventFilter(new PointerWatcher(hooks_.get()));
    DispatchDuringModalLoops(hooks_.get());
    WatchCapturedInput(hooks_.get());
    KeepActivationWithModalWindows(hooks_.get());
    ActivateWindowsThatGetKeys(hooks_.get());
    DescribeChildFramesAsParts();
    TellKeysOfMinimisedChildren(hooks_.get());
}

QtDriver::~QtDriver()
{
    delete helpWindow.data();
}

// The driver library's entry point (platform/windows/driver_library.h). A
// second start keeps the window system that runs on Qt already.
extern "C" HINSTANCE VexoStartQtWindowSystem(int argc, char** argv)
{
    if (!Application())
        Application() = MakeApplication(argc, argv);
    if (QtDriver::Running() == nullptr)
        return StartWindowSystem(std::make_unique<QtDriver>());
    return WindowSystemInstance();
}
