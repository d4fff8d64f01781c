// The program's message queue: messages posted by the program and by the
// window widgets, taken in order; paints come when nothing else is waiting.
//
// Waiting is left to Qt's event dispatcher: GetMessage runs an event loop
// until a message is posted, PeekMessage one that also ends after a
// millisecond or two, so a loop that polls never spins a core.
//
// A modal dialog or message box runs Qt's own event loop inside a handler.
// Each time that loop is about to wait, one message that has fallen due is
// dispatched from it, paints above all, as the original platform's modal
// loops do. Input to the windows the dialog blocks (mouse, keys, menu
// commands, close requests) and the quit message wait for the handler to
// return. The loops of GetMessage and PeekMessage are not modal ones: nothing
// is dispatched from them, so a drag loop still holds every other message.
#include "platform/qt/window_record.h"
#include "platform/touched_areas.h"

#include <QAbstractEventDispatcher>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

#include <deque>

namespace {

// How long PeekMessage lets the system run when nothing is waiting.
constexpr int PeekWaitMilliseconds = 2;

struct QueuedMessage {
    MSG msg;
    Qt::KeyboardModifiers modifiers;
};

std::deque<QueuedMessage>& Queue()
{
    static std::deque<QueuedMessage> queue;
    return queue;
}

QEventLoop* waitingLoop = nullptr;
Qt::KeyboardModifiers retrievedModifiers;

DWORD Milliseconds()
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return static_cast<DWORD>(clock.elapsed());
}

POINT CursorPoint()
{
    POINT point{0, 0};
    GetCursorPos(&point);
    return point;
}

bool InRange(UINT message, UINT filterMin, UINT filterMax)
{
    if (filterMin == 0 && filterMax == 0)
        return true;
    return message >= filterMin && message <= filterMax;
}

bool ForWindow(HWND target, HWND filter)
{
    if (filter == nullptr)
        return true;
    WindowRecord* record = RecordOf(target);
    return record && IsWithin(record, RecordOf(filter));
}

// The next message that passes the filter: a posted one, or else a paint.
bool TakeMessage(MSG* msg, HWND window, UINT filterMin, UINT filterMax, bool remove)
{
    auto& queue = Queue();
    for (auto it = queue.begin(); it != queue.end(); ++it) {
        if (!InRange(it->msg.message, filterMin, filterMax) || !ForWindow(it->msg.hwnd, window))
            continue;
        *msg = it->msg;
        retrievedModifiers = it->modifiers;
        if (remove)
            queue.erase(it);
        return true;
    }
    if (!InRange(WM_PAINT, filterMin, filterMax))
        return false;
    // A paint stays due until BeginPaint takes it, whether or not it is removed.
    if (WindowRecord* record = WindowNeedingPaint(window)) {
        *msg = MSG{HandleOf(record), WM_PAINT, 0, 0, Milliseconds(), CursorPoint()};
        return true;
    }
    return false;
}

// Lets Qt run until a message is posted or a paint falls due, or until
// `timeoutMs` has passed (never, when negative).
void WaitForMessage(int timeoutMs)
{
    QEventLoop loop;
    QTimer timer;
    if (timeoutMs >= 0) {
        timer.setSingleShot(true);
        timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        timer.start(timeoutMs);
    }
    FlushTouchedAreas(Flush::Soon);
    QEventLoop* outer = waitingLoop;
    waitingLoop = &loop;
    loop.exec();
    waitingLoop = outer;
    StartFrame();
}

constexpr UINT KeyLast = 0x0108;

bool HeldWhileModal(UINT message)
{
    return message == WM_QUIT || message == WM_COMMAND || message == WM_CLOSE ||
           (message >= WM_KEYDOWN && message <= KeyLast) || (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST);
}

// The next message a modal loop dispatches: a posted one it does not hold,
// or else a paint.
bool TakeForModalLoop(MSG* msg)
{
    auto& queue = Queue();
    for (auto it = queue.begin(); it != queue.end(); ++it) {
        if (HeldWhileModal(it->msg.message))
            continue;
        *msg = it->msg;
        retrievedModifiers = it->modifiers;
        queue.erase(it);
        return true;
    }
    if (WindowRecord* record = WindowNeedingPaint(nullptr)) {
        *msg = MSG{HandleOf(record), WM_PAINT, 0, 0, Milliseconds(), CursorPoint()};
        return true;
    }
    return false;
}

// Qt's loop is about to wait: if it is a modal one, it dispatches a message
// and comes round again for the next.
void DispatchFromModalLoop()
{
    if (waitingLoop != nullptr || QGuiApplication::modalWindow() == nullptr)
        return;
    const Qt::KeyboardModifiers handlerModifiers = retrievedModifiers;
    MSG msg;
    if (!TakeForModalLoop(&msg))
        return;
    DispatchMessage(&msg);
    retrievedModifiers = handlerModifiers;
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        dispatcher->wakeUp();
}

void Enqueue(HWND window, UINT message, WPARAM wParam, LPARAM lParam, Qt::KeyboardModifiers modifiers)
{
    Queue().push_back(QueuedMessage{MSG{window, message, wParam, lParam, Milliseconds(), CursorPoint()}, modifiers});
    WakeMessageWait();
}

}  // namespace

void WakeMessageWait()
{
    if (waitingLoop)
        waitingLoop->quit();
}

void DispatchDuringModalLoops()
{
    static bool connected = false;
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (connected || dispatcher == nullptr)
        return;
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, &DispatchFromModalLoop);
    connected = true;
}

void PostInputMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, Qt::KeyboardModifiers modifiers)
{
    Enqueue(window, message, wParam, lParam, modifiers);
}

void PurgeMessages(HWND window)
{
    auto& queue = Queue();
    for (auto it = queue.begin(); it != queue.end();) {
        if (it->msg.hwnd == window)
            it = queue.erase(it);
        else
            ++it;
    }
}

BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (window != nullptr && !IsWindow(window))
        return FALSE;
    Enqueue(window, message, wParam, lParam, QGuiApplication::keyboardModifiers());
    return TRUE;
}

void PostQuitMessage(int exitCode)
{
    Enqueue(nullptr, WM_QUIT, static_cast<WPARAM>(exitCode), 0, Qt::NoModifier);
}

BOOL GetMessage(MSG* msg, HWND window, UINT filterMin, UINT filterMax)
{
    while (!TakeMessage(msg, window, filterMin, filterMax, true))
        WaitForMessage(-1);
    return msg->message == WM_QUIT ? FALSE : TRUE;
}

BOOL PeekMessage(MSG* msg, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags)
{
    const bool remove = (removeFlags & PM_REMOVE) != 0;
    if (TakeMessage(msg, window, filterMin, filterMax, remove))
        return TRUE;
    WaitForMessage(PeekWaitMilliseconds);
    return TakeMessage(msg, window, filterMin, filterMax, remove) ? TRUE : FALSE;
}

LRESULT DispatchMessage(const MSG* msg)
{
    WindowRecord* record = msg ? RecordOf(msg->hwnd) : nullptr;
    if (record == nullptr)
        return 0;
    if (record->procedure)
        return record->procedure(msg->hwnd, msg->message, msg->wParam, msg->lParam);
    if (msg->message == WM_PAINT) {
        PAINTSTRUCT paint;
        BeginPaint(msg->hwnd, &paint);
        EndPaint(msg->hwnd, &paint);
    }
    return 0;
}

int16_t GetKeyState(int virtualKey)
{
    Qt::KeyboardModifier modifier;
    switch (virtualKey) {
    case VK_SHIFT:
        modifier = Qt::ShiftModifier;
        break;
    case VK_CONTROL:
        modifier = Qt::ControlModifier;
        break;
    case VK_MENU:
        modifier = Qt::AltModifier;
        break;
    default:
        return 0;
    }
    return (retrievedModifiers & modifier) ? static_cast<int16_t>(-128) : 0;
}
