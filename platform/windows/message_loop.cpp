// Taking messages from the queue, waiting for them, and dispatching them.
//
// Waiting is the driver's: GetMessage waits until a message is posted,
// PeekMessage at most a millisecond or two, so a loop that polls never
// spins a core. While a drag holds the capture with a button down, only
// input can change what its loop sees, so PeekMessage waits for input (or a
// message, or a paint) instead, with no timeout: the loop comes round as
// often as the pointer moves and sleeps while it rests. The buttons it asks
// for are the host's, which change only with pointer input, so a timeout
// would learn nothing new of a release. Before any wait, what GetDC painted is flushed to the
// screen, and the memory of closed windows goes back to the system.
//
// A modal dialog or message box runs the host's own loop inside a handler.
// Each time that loop is about to wait, the driver has one message that has
// fallen due dispatched from it, paints above all, as the original
// platform's modal loops do. The loops of GetMessage and PeekMessage are not
// modal ones: nothing is dispatched from them, so a drag loop still holds
// every other message.
#include "platform/windows/capture.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/modal_loop.h"
#include "platform/windows/window_system.h"

#include <chrono>
#include <utility>

namespace {

// How long PeekMessage lets the system run when nothing is waiting.
constexpr int PeekWaitMilliseconds = 2;

DWORD Milliseconds()
{
    static const auto start = std::chrono::steady_clock::now();
    return static_cast<DWORD>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
}

bool IsInput(UINT message)
{
    return (message >= WM_MOUSEFIRST && message <= WM_MOUSEWHEEL) || (message >= WM_KEYDOWN && message <= WM_SYSKEYUP);
}

// Only input asks the driver where the pointer is; any other message is
// stamped with where it was when input last came.
MSG Stamped(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    WindowSystem& system = TheWindowSystem();
    if (IsInput(message))
        system.QueueWait().lastPointer = system.Driver().PointerPosition();
    return MSG{window, message, wParam, lParam, Milliseconds(), system.QueueWait().lastPointer};
}

bool Take(MSG* msg, HWND window, UINT filterMin, UINT filterMax, bool remove)
{
    EndCaptureIfButtonUp();
    Taker taker;
    taker.window = window;
    taker.filterMin = filterMin;
    taker.filterMax = filterMax;
    return TakeNextMessage(msg, taker, remove);
}

// Lets the driver run until a message is posted or a paint falls due, or
// until `timeoutMs` has passed (never, when negative); with
// WaitEnds::OnInputToo, until pointer input arrives too. A drag's loop,
// which waits so, shows what it painted at once: the host would paint it
// first thing in the wait anyway, and asking for that paint costs a posted
// event and a wake at every move.
void WaitForMessage(int timeoutMs, WaitEnds ends = WaitEnds::OnMessage)
{
    WindowSystem& system = TheWindowSystem();
    FlushTouchedAreas(ends == WaitEnds::OnInputToo ? Flush::Now : Flush::Soon);
    ReturnFreedMemory();
    const int untilTimer = system.Timers().Timeout(timeoutMs);
    if (untilTimer == 0 && timeoutMs != 0) {
        // A timer fell due: its taker comes round at once.
        system.Touched().StartFrame();
        return;
    }
    timeoutMs = untilTimer;
    // A wait inside a wait (a test's step that polls) has wakes of its own.
    const bool outerWaiting = std::exchange(system.QueueWait().now, true);
    const bool outerWakeAsked = std::exchange(system.QueueWait().wakeAsked, false);
    system.Driver().Wait(timeoutMs, ends);
    if (const WindowSystem* still = RunningWindowSystem(); still == &system) {
        system.QueueWait().now = outerWaiting;
        system.QueueWait().wakeAsked = outerWakeAsked;
        system.Touched().StartFrame();
    }
}

bool DragUnderway()
{
    return GetCapture() != nullptr &&
           (TheWindowSystem().Driver().InputDown().buttons & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) != 0;
}

}  // namespace

void QueueMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, uint8_t keys)
{
    WindowSystem* system = RunningWindowSystem();
    if (system == nullptr)
        return;
    system->Queue().Queue(Stamped(window, message, wParam, lParam), keys);
    NoteQueuedForCapture(window, message);
    WakeWaitingQueue();
}

void WakeWaitingQueue()
{
    WindowSystem* system = RunningWindowSystem();
    if (system && system->QueueWait().now && !std::exchange(system->QueueWait().wakeAsked, true))
        system->Driver().Wake();
}

bool TakeNextMessage(MSG* msg, const Taker& taker, bool remove)
{
    WindowSystem* system = RunningWindowSystem();
    if (system == nullptr)
        return false;
    if (system->Queue().Take(msg, taker, remove))
        return true;
    if (!taker.modalLoop && !InFilter(WM_PAINT, taker.filterMin, taker.filterMax))
        return system->Timers().Take(msg, taker, remove);
    WindowRecord* due = WindowNeedingPaint(taker.modalLoop ? nullptr : taker.window);
    if (due == nullptr)
        return system->Timers().Take(msg, taker, remove);
    *msg = Stamped(HandleOf(due), WM_PAINT, 0, 0);
    return true;
}

bool DispatchForModalLoop()
{
    WindowSystem* system = RunningWindowSystem();
    if (system == nullptr)
        return false;
    const uint8_t handlerKeys = system->Queue().RetrievedKeys();
    Taker modal;
    modal.modalLoop = true;
    MSG msg;
    if (!TakeNextMessage(&msg, modal, true))
        return false;
    DispatchMessage(&msg);
    if (WindowSystem* still = RunningWindowSystem())
        still->Queue().RestoreRetrievedKeys(handlerKeys);
    return true;
}

BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (RunningWindowSystem() == nullptr || (window != nullptr && !IsWindow(window)))
        return FALSE;
    QueueMessage(window, message, wParam, lParam, TheWindowSystem().Driver().InputDown().modifiers);
    return TRUE;
}

void PostQuitMessage(int exitCode) { QueueMessage(nullptr, WM_QUIT, static_cast<WPARAM>(exitCode), 0, 0); }

BOOL GetMessage(MSG* msg, HWND window, UINT filterMin, UINT filterMax)
{
    if (RunningWindowSystem() == nullptr)
        return FALSE;
    while (!Take(msg, window, filterMin, filterMax, true))
        WaitForMessage(-1);
    return msg->message == WM_QUIT ? FALSE : TRUE;
}

BOOL PeekMessage(MSG* msg, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags)
{
    if (RunningWindowSystem() == nullptr)
        return FALSE;
    const bool remove = (removeFlags & PM_REMOVE) != 0;
    if (Take(msg, window, filterMin, filterMax, remove))
        return TRUE;
    if (DragUnderway())
        WaitForMessage(-1, WaitEnds::OnInputToo);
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

int16_t GetKeyState(int virtualKey)
{
    WindowSystem* system = RunningWindowSystem();
    uint8_t key;
    switch (virtualKey) {
    case VK_SHIFT:
        key = ShiftDown;
        break;
    case VK_CONTROL:
        key = ControlDown;
        break;
    case VK_MENU:
        key = AltDown;
        break;
    default:
        return 0;
    }
    return system && (system->Queue().RetrievedKeys() & key) ? static_cast<int16_t>(-128) : 0;
}
