// The window system: every window's record (the device contexts open on
// them name theirs: device_context.h), the queue, the capture and what waits to be shown, in one object
// with one driver. StartWindowSystem makes it (a new one replaces the old
// as a whole) and StopWindowSystem ends it; the flat services reach it
// through the one pointer RunningWindowSystem gives.
#pragma once

#include "platform/windows/capture.h"
#include "platform/windows/dropped_files.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/timers.h"
#include "platform/windows/touched_areas.h"
#include "platform/windows/window_driver.h"
#include "platform/windows/window_record.h"

#include <memory>
#include <unordered_set>
#include <vector>

class WindowSystem {
public:
    explicit WindowSystem(std::unique_ptr<WindowDriver> driver);
    ~WindowSystem();
    WindowSystem(const WindowSystem&) = delete;
    WindowSystem& operator=(const WindowSystem&) = delete;

    WindowDriver& Driver() { return *driver_; }
    MessageQueue& Queue() { return queue_; }
    CaptureState& Capture() { return capture_; }
    TouchedAreas& Touched() { return touched_; }
    DropRegistry& Drops() { return drops_; }
    WindowTimers& Timers() { return timers_; }

    // The registry (window_record.cpp): live windows, oldest first, the
    // same to look handles up in, and retired ones whose backing store a
    // device context still paints into; whether backing stores were freed
    // since the memory last went back to the system.
    struct Registry {
        std::vector<WindowRecord*> windows;
        std::unordered_set<WindowRecord*> live;
        std::unordered_set<WindowRecord*> retired;
        bool memoryFreed = false;
    };
    Registry& Records() { return records_; }
    // Batches of windows being destroyed underway, and the MDI clients whose
    // active child went meanwhile (mdi.cpp).
    struct Batches {
        int underway = 0;
        std::vector<HWND> clientsOwed;
    };
    Batches& DestroyBatches() { return batches_; }
    // Whether the queue waits in the driver now, and has asked it to wake
    // since the wait began; where the pointer was when input last came
    // (message_loop.cpp).
    struct Waiting {
        bool now = false;
        bool wakeAsked = false;
        POINT lastPointer{0, 0};
    };
    Waiting& QueueWait() { return waiting_; }

private:
    Registry records_;
    MessageQueue queue_;
    CaptureState capture_;
    TouchedAreas touched_;
    DropRegistry drops_;
    WindowTimers timers_;
    Batches batches_;
    Waiting waiting_;
    std::unique_ptr<WindowDriver> driver_;
};

// Brings up a window system on `driver`, ending any that runs; the
// instance handle to pass to WinMain. (StartWindowSystem(argc, argv) is
// the real program's: the Qt driver's.)
HINSTANCE StartWindowSystem(std::unique_ptr<WindowDriver> driver);
// Ends the window system: its windows, device contexts and queue go.
void StopWindowSystem();

// The running window system, or null.
WindowSystem* RunningWindowSystem();
// The running window system; only where one must run.
WindowSystem& TheWindowSystem();

// Ends the driver's wait, once, if the queue waits in it: a message was
// queued or a paint fell due (message_loop.cpp).
void WakeWaitingQueue();

// Frees every record (window_record.cpp).
void FreeWindowRecords(WindowSystem& system);
