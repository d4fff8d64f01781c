// The waiting of the program's message queue, and what it knows of windows.
//
// Waiting is left to Qt's event dispatcher: GetMessage runs an event loop
// until a message is posted, PeekMessage one that also ends after a
// millisecond or two, so a loop that polls never spins a core. While a drag
// holds the capture with a button down, only input can change what its loop
// sees, so PeekMessage waits for input (or a message, or a paint) instead,
// and the loop wakes as often as the pointer moves. Before any wait, what
// GetDC painted is flushed to the screen.
//
// A modal dialog or message box runs Qt's own event loop inside a handler.
// Each time that loop is about to wait, one message that has fallen due is
// dispatched from it, paints above all, as the original platform's modal
// loops do. The loops of GetMessage and PeekMessage are not modal ones:
// nothing is dispatched from them, so a drag loop still holds every other
// message.
#include "platform/message_queue.h"
#include "platform/qt/window_record.h"
#include "platform/touched_areas.h"

#include <QAbstractEventDispatcher>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

namespace {

// How long PeekMessage lets the system run when nothing is waiting.
constexpr int PeekWaitMilliseconds = 2;
// How long it waits for input during a drag: a second, in case a release
// never reaches the program.
constexpr int DragWaitMilliseconds = 1000;

QEventLoop* waitingLoop = nullptr;
bool waitingForInput = false;

bool DragUnderway() { return GetCapture() != nullptr && QGuiApplication::mouseButtons() != Qt::NoButton; }

}  // namespace

uint8_t KeyStateOf(Qt::KeyboardModifiers modifiers)
{
    return static_cast<uint8_t>(((modifiers & Qt::ShiftModifier) ? ShiftDown : 0) |
                                ((modifiers & Qt::ControlModifier) ? ControlDown : 0) |
                                ((modifiers & Qt::AltModifier) ? AltDown : 0));
}

namespace {

bool WindowWithin(HWND window, HWND ancestor)
{
    WindowRecord* record = RecordOf(window);
    return record && IsWithin(record, RecordOf(ancestor));
}

HWND PaintDue(HWND filter)
{
    WindowRecord* record = WindowNeedingPaint(filter);
    return record ? HandleOf(record) : nullptr;
}

POINT Cursor()
{
    POINT point{0, 0};
    GetCursorPos(&point);
    return point;
}

// The queue knows these before any message is posted.
[[maybe_unused]] const bool queueTold = (SetWindowFacts(WindowFacts{&WindowWithin, &PaintDue, &Cursor, &WakeMessageWait}), true);

bool Take(MSG* msg, HWND window, UINT filterMin, UINT filterMax, bool remove)
{
    EndCaptureIfButtonUp();
    Taker taker;
    taker.window = window;
    taker.filterMin = filterMin;
    taker.filterMax = filterMax;
    return TakeNextMessage(msg, taker, remove);
}

// Lets Qt run until a message is posted or a paint falls due, or until
// `timeoutMs` has passed (never, when negative).
// With `forInput`, pointer input ends the wait too.
void WaitForMessage(int timeoutMs, bool forInput = false)
{
    FlushTouchedAreas(Flush::Soon);
    ReturnFreedMemory();
    QEventLoop loop;
    QTimer timer;
    if (timeoutMs >= 0) {
        timer.setSingleShot(true);
        timer.setTimerType(timeoutMs < 20 ? Qt::PreciseTimer : Qt::CoarseTimer);
        QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        timer.start(timeoutMs);
    }
    QEventLoop* outer = waitingLoop;
    const bool outerForInput = waitingForInput;
    waitingLoop = &loop;
    waitingForInput = forInput;
    loop.exec();
    waitingLoop = outer;
    waitingForInput = outerForInput;
    StartFrame();
}

// Qt's loop is about to wait: if it is a modal one, it dispatches a message
// and comes round again for the next.
void DispatchFromModalLoop()
{
    if (waitingLoop != nullptr || QGuiApplication::modalWindow() == nullptr)
        return;
    const uint8_t handlerKeys = RetrievedKeys();
    Taker modal;
    modal.modalLoop = true;
    MSG msg;
    if (!TakeNextMessage(&msg, modal, true))
        return;
    DispatchMessage(&msg);
    RestoreRetrievedKeys(handlerKeys);
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        dispatcher->wakeUp();
}

}  // namespace

void WakeMessageWait()
{
    if (waitingLoop)
        waitingLoop->quit();
}

void WakeInputWait()
{
    if (waitingLoop && waitingForInput)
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
    QueueMessage(window, message, wParam, lParam, KeyStateOf(modifiers));
}

BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (window != nullptr && !IsWindow(window))
        return FALSE;
    QueueMessage(window, message, wParam, lParam, KeyStateOf(QGuiApplication::keyboardModifiers()));
    return TRUE;
}

BOOL GetMessage(MSG* msg, HWND window, UINT filterMin, UINT filterMax)
{
    while (!Take(msg, window, filterMin, filterMax, true))
        WaitForMessage(-1);
    return msg->message == WM_QUIT ? FALSE : TRUE;
}

BOOL PeekMessage(MSG* msg, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags)
{
    const bool remove = (removeFlags & PM_REMOVE) != 0;
    if (Take(msg, window, filterMin, filterMax, remove))
        return TRUE;
    if (DragUnderway())
        WaitForMessage(DragWaitMilliseconds, true);
    else
        WaitForMessage(PeekWaitMilliseconds);
    return Take(msg, window, filterMin, filterMax, remove) ? TRUE : FALSE;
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
