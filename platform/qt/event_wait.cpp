// The queue's waiting, in Qt's event dispatcher: a wait runs an event loop
// until the window system wakes it or its time is up. When a loop of Qt's
// own that is not one of these waits (a modal dialog's, a message box's) is
// about to block, the window system dispatches a message from it.
#include "platform/windows/message_queue.h"
#include "platform/windows/modal_loop.h"
#include "platform/qt/qt_driver.h"

#include <QAbstractEventDispatcher>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>

#include <optional>
#include <utility>

namespace {

// Runs an event loop until WakeMessageWait, `timeoutMs` (never, when
// negative), or with `forInput`, WakeInputWait.
//
// A wait for input (a drag's) ends at nearly every pointer move, and a
// QEventLoop's quit wakes Qt's dispatcher with a write to its event
// descriptor even when it is called from within the dispatcher, which then
// returns anyway. So that wait goes round the dispatcher one pass at a time
// and looks at its flag between passes: what ends it runs inside a pass.
void RunWaitingLoop(QtDriver& driver, int timeoutMs, bool forInput)
{
    QEventLoop loop;
    bool timedOut = false;
    std::optional<QTimer> timer;
    if (timeoutMs >= 0) {
        timer.emplace();
        timer->setSingleShot(true);
        timer->setTimerType(timeoutMs < 20 ? Qt::PreciseTimer : Qt::CoarseTimer);
        QObject::connect(&*timer, &QTimer::timeout, &loop, [&loop, &timedOut] {
            timedOut = true;
            if (loop.isRunning())
                loop.quit();
        });
        timer->start(timeoutMs);
    }
    QEventLoop* outer = driver.waitingLoop;
    const bool outerForInput = driver.waitingForInput;
    const bool outerWoken = driver.waitingLoopWoken;
    driver.waitingLoop = &loop;
    driver.waitingForInput = forInput;
    driver.waitingLoopWoken = false;
    if (forInput) {
        while (!driver.waitingLoopWoken && !timedOut)
            loop.processEvents(QEventLoop::WaitForMoreEvents);
    } else {
        loop.exec();
    }
    driver.waitingLoop = outer;
    driver.waitingForInput = outerForInput;
    driver.waitingLoopWoken = outerWoken;
}

// Ends the innermost wait. A pointer move reaches the application's filter
// and the widget more than once, and each quit wakes Qt's dispatcher again
// through a write to its event descriptor: the first one is enough, and a
// wait that is not running Qt's loop needs none.
void EndWaitingLoop(QtDriver& driver)
{
    if (driver.waitingLoop == nullptr || std::exchange(driver.waitingLoopWoken, true))
        return;
    if (driver.waitingLoop->isRunning())
        driver.waitingLoop->quit();
}

// Qt's loop is about to wait: if it is a modal one, it dispatches a message
// and comes round again for the next.
void DispatchFromModalLoop()
{
    QtDriver* driver = QtDriver::Running();
    if (driver == nullptr || driver->waitingLoop != nullptr || QGuiApplication::modalWindow() == nullptr)
        return;
    if (!DispatchForModalLoop())
        return;
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        dispatcher->wakeUp();
}

}  // namespace

uint8_t KeyStateOf(Qt::KeyboardModifiers modifiers)
{
    return static_cast<uint8_t>(((modifiers & Qt::ShiftModifier) ? ShiftDown : 0) |
                                ((modifiers & Qt::ControlModifier) ? ControlDown : 0) |
                                ((modifiers & Qt::AltModifier) ? AltDown : 0));
}

void QtDriver::Wait(int timeoutMs, WaitEnds ends) { RunWaitingLoop(*this, timeoutMs, ends == WaitEnds::OnInputToo); }

void QtDriver::Wake() { EndWaitingLoop(*this); }

void WakeMessageWait()
{
    if (QtDriver* driver = QtDriver::Running())
        driver->Wake();
}

void WakeInputWait()
{
    QtDriver* driver = QtDriver::Running();
    if (driver && driver->waitingForInput)
        EndWaitingLoop(*driver);
}

void DispatchDuringModalLoops(QObject* hooks)
{
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, hooks, &DispatchFromModalLoop);
}

void PostInputMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, Qt::KeyboardModifiers modifiers)
{
    QueueMessage(window, message, wParam, lParam, KeyStateOf(modifiers));
}
