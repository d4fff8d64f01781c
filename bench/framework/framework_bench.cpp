// What the window services cost while the program waits:
//  - a drag loop (PeekMessage, GetCursorPos, ScreenToClient) with the pointer
//    resting, for two seconds: goal under 5% of one core;
//  - the idle message loop for two seconds: no CPU, no wake-ups;
//  - the memory of an open window: about its client area times four bytes;
//  - the memory after 200 windows are opened and closed: back near where it
//    was before them.
// Runs on whatever Qt platform QT_QPA_PLATFORM names (offscreen by default
// from the bench runner; xcb under an X server).
#include "framework/tapplication.h"
#include "framework/tmdiclient.h"
#include "framework/tmdiframe.h"
#include "framework/twindow.h"
#include "platform/qt/widget_of_window.h"
#include "platform/window_manager.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QMdiSubWindow>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtTest/QTest>

#include <cstdio>
#include <ctime>
#include <unistd.h>
#include <vector>

namespace {

constexpr int MeasureMilliseconds = 2000;
constexpr int WindowsForMemory = 16;
constexpr int WindowsOpenedAndClosed = 200;
constexpr QSize ClientForMemory(400, 300);

double CpuSeconds()
{
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

double WallSeconds()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

long ResidentBytes()
{
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return resident * sysconf(_SC_PAGESIZE);
}

void Pump()
{
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessage(&msg);
}

// A child whose left button runs the drag loop of a maze window.
class DragChild : public TWindow {
public:
    explicit DragChild(TWindow* AParent) : TWindow(AParent, "drag") {}

    bool Respond(ResponseKind kind, UINT id, TMessage& msg) override
    {
        static const Response<DragChild> table[] = {
            {ResponseKind::Message, WM_LBUTTONDOWN, &DragChild::WMLButtonDown},
        };
        return RespondFrom(*this, table, kind, id, msg) || TWindow::Respond(kind, id, msg);
    }

    void WMLButtonDown(TMessage&)
    {
        SetCapture(HWindow);
        HDC dc = GetDC(HWindow);
        MSG msg;
        for (;;) {
            ++passes;
            if (PeekMessage(&msg, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE) && msg.message == WM_LBUTTONUP)
                break;
            POINT cursor;
            GetCursorPos(&cursor);
            ScreenToClient(HWindow, &cursor);
        }
        ReleaseDC(HWindow, dc);
        ReleaseCapture();
    }

    long passes = 0;
};

TMDIFrame* MakeFrame(TApplication& app)
{
    auto* frame = new TMDIFrame("Bench", "MyMenu");
    frame->ChildMenuPos = 2;
    app.MainWindow = frame;
    frame->Create();
    ShowWindow(frame->HWindow, SW_SHOWNORMAL);
    Pump();
    return frame;
}

void RestingDrag(TApplication& app, TMDIFrame* frame)
{
    auto* child = static_cast<DragChild*>(app.MakeWindow(new DragChild(frame)));
    Pump();
    // The button goes down and up for real: a drag loop whose button is up
    // ends at once.
    QWidget* surface = WidgetOfWindow(child->HWindow);
    QWindow* top = surface->window()->windowHandle();
    const QPoint at = top->mapFromGlobal(surface->mapToGlobal(QPoint(10, 10)));
    QTest::mousePress(top, Qt::LeftButton, Qt::NoModifier, at);
    QTimer::singleShot(MeasureMilliseconds, Qt::PreciseTimer,
                       [top, at] { QTest::mouseRelease(top, Qt::LeftButton, Qt::NoModifier, at); });
    const double cpu0 = CpuSeconds(), wall0 = WallSeconds();
    Pump();  // runs the drag until the release
    const double cpu = CpuSeconds() - cpu0, wall = WallSeconds() - wall0;
    std::printf("drag loop, pointer resting: %.2f s, CPU %.3f s = %.1f%% of one core (goal < 5%%), %ld passes\n", wall,
                cpu, 100.0 * cpu / wall, child->passes);
    delete child;
}

void IdleLoop()
{
    int wakeUps = 0;
    const QMetaObject::Connection counting = QObject::connect(
        QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake, [&wakeUps] { ++wakeUps; });
    QTimer::singleShot(MeasureMilliseconds, Qt::PreciseTimer, [] { PostQuitMessage(0); });
    const double cpu0 = CpuSeconds(), wall0 = WallSeconds();
    MSG msg;
    int dispatched = 0;
    while (GetMessage(&msg, nullptr, 0, 0)) {
        DispatchMessage(&msg);
        ++dispatched;
    }
    const double cpu = CpuSeconds() - cpu0, wall = WallSeconds() - wall0;
    QObject::disconnect(counting);
    std::printf("idle message loop: %.2f s, CPU %.4f s = %.2f%% of one core, %d wake-ups "
                "(one is the timer that ends it), %d messages\n",
                wall, cpu, 100.0 * cpu / wall, wakeUps, dispatched);
}

void MemoryPerWindow(TApplication& app, TMDIFrame* frame)
{
    // One window first, so that what every window shares is already there.
    TWindow* first = app.MakeWindow(new TWindow(frame, "first"));
    Pump();
    const long before = ResidentBytes();
    std::vector<TWindow*> windows;
    QSize client;
    double ratio = 1;
    for (int i = 0; i < WindowsForMemory; ++i) {
        TWindow* w = app.MakeWindow(new TWindow(frame, "window"));
        QWidget* surface = WidgetOfWindow(w->HWindow);
        auto* sub = qobject_cast<QMdiSubWindow*>(surface->parentWidget());
        sub->resize(sub->size() + (ClientForMemory - surface->size()));
        Pump();
        client = surface->size();
        ratio = surface->devicePixelRatioF();
        windows.push_back(w);
    }
    const long perWindow = (ResidentBytes() - before) / WindowsForMemory;
    const double expected = client.width() * client.height() * 4.0 * ratio * ratio;
    std::printf("memory per open window: %ld bytes for a %dx%d client at pixel ratio %.2g "
                "(client area x 4 = %.0f bytes, ratio %.2f)\n",
                perWindow, client.width(), client.height(), ratio, expected, perWindow / expected);
    for (TWindow* w : windows)
        delete w;
    delete first;
}

void MemoryAfterClosing(TApplication& app, TMDIFrame* frame)
{
    const long before = ResidentBytes();
    std::vector<TWindow*> windows;
    for (int i = 0; i < WindowsOpenedAndClosed; ++i) {
        windows.push_back(app.MakeWindow(new TWindow(frame, "window")));
        Pump();
    }
    const long open = ResidentBytes();
    for (TWindow* w : windows)
        delete w;
    Pump();
    const long closed = ResidentBytes();
    std::printf("memory with %d windows opened: %.1f MiB before, %.1f MiB open, %.1f MiB once closed "
                "(%.0f%% of what they added is given back)\n",
                WindowsOpenedAndClosed, before / 1048576.0, open / 1048576.0, closed / 1048576.0,
                open > before ? 100.0 * (open - closed) / (open - before) : 100.0);
}

}  // namespace

int main(int argc, char** argv)
{
    StartWindowSystem(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::printf("platform: %s\n", qPrintable(QGuiApplication::platformName()));
    TApplication app("Bench", nullptr, nullptr, nullptr, SW_SHOWNORMAL);
    TMDIFrame* frame = MakeFrame(app);
    RestingDrag(app, frame);
    IdleLoop();
    MemoryPerWindow(app, frame);
    MemoryAfterClosing(app, frame);
    return 0;
}
