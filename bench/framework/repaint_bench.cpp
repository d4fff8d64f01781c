// A full repaint of a maze window as large as a 3840x2160 screen, against one
// fill of the same pixels: the window is invalidated and erased, the maze
// (30 blocks each way) draws its walls and a focus outline, and the surface
// shows the picture (Qt copies it into the window's backing store). The
// floor is a widget of that size that fills its pixels once as it paints,
// the least any repaint of them costs; the peer a widget that keeps an image,
// paints the maze into it with Qt's painter and shows it. Times are medians
// of the CPU time of this thread; the goal is a repaint at most 1.6 fills.
// A window uncovered again repaints from the picture it keeps, with no new
// drawing: that is timed too, beside the peer showing its image. A maze
// larger than the window, scrolled a notch of the wheel, moves its pixels and
// paints what came into sight (ScrollWindow, UpdateWindow); that is timed
// against a full repaint at the new origin.
#include "framework/tapplication.h"
#include "framework/tmdiframe.h"
#include "framework/twindow.h"
#include "maze/maze.h"
#include "platform/qt/widget_of_window.h"
#include "platform/scrolling.h"
#include "platform/window_manager.h"

#include <QApplication>
#include <QImage>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPaintEvent>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace {

constexpr int Width = 3840, Height = 2160;
constexpr int Runs = 15;

double ThreadMilliseconds()
{
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

template <class Work>
double MedianMilliseconds(Work work)
{
    work();  // warm-up: pages touched, caches filled
    std::vector<double> times;
    for (int i = 0; i < Runs; ++i) {
        const double start = ThreadMilliseconds();
        work();
        times.push_back(ThreadMilliseconds() - start);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void Pump()
{
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessage(&msg);
}

// The maze window's picture: its walls, then its focus outline.
class MazeChild : public TWindow {
public:
    explicit MazeChild(TWindow* parent) : TWindow(parent, "maze") {}

    void Paint(HDC dc, PAINTSTRUCT&) override
    {
        SetViewportOrgEx(dc, 0, -GetScrollPos(HWindow, SB_VERT), nullptr);
        maze.DrawMaze(dc);
        const RECT focus{2, 2, static_cast<int16_t>(maze.GetSize() - 2), static_cast<int16_t>(maze.GetSize() - 2)};
        DrawFocusRect(dc, &focus);
    }

    Maze maze;
};

// Grows the frame until the maximised child's client area is Width by Height.
void FitClient(TMDIFrame* frame, MazeChild* child)
{
    QWidget* top = WidgetOfWindow(frame->HWindow);
    for (int i = 0; i < 3; ++i) {
        RECT client;
        GetClientRect(child->HWindow, &client);
        top->resize(top->size() + QSize(Width - client.right, Height - client.bottom));
        Pump();
    }
}

// Invalidates the whole child and has it paint.
void Paint(MazeChild* child)
{
    InvalidateRect(child->HWindow, nullptr, TRUE);
    MSG msg;
    if (PeekMessage(&msg, child->HWindow, WM_PAINT, WM_PAINT, PM_REMOVE))  // due at once: no wait
        DispatchMessage(&msg);
}

// That, and its widget shows the picture.
void FullRepaint(MazeChild* child)
{
    Paint(child);
    WidgetOfWindow(child->HWindow)->repaint();
}

// The peer: a widget that keeps an image of its own, repaints it with Qt's
// painter (white, then the walls) and shows it.
class KeptImagePeer : public QWidget {
public:
    KeptImagePeer() : image_(Width, Height, QImage::Format_RGB32)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        resize(Width, Height);
    }

    void Repaint(const MazeCells& cells, int block)
    {
        QPainter painter(&image_);
        painter.fillRect(image_.rect(), Qt::white);
        for (int i = 0; i < cells.blocks; ++i)
            for (int j = 0; j < cells.blocks; ++j)
                if (cells.cell[i][j] == 1)
                    painter.fillRect(j * block, i * block, block, block, QColor(125, 130, 125));
        painter.end();
        repaint();
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        painter.drawImage(event->rect(), image_, event->rect());
    }

private:
    QImage image_;
};

// The floor: every pixel filled once, straight into the backing store.
class FillFloor : public QWidget {
public:
    FillFloor()
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        resize(Width, Height);
    }

protected:
    void paintEvent(QPaintEvent* event) override { QPainter(this).fillRect(event->rect(), Qt::white); }
};

}  // namespace

int main(int argc, char** argv)
{
    StartWindowSystem(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    TApplication app("Bench", nullptr, nullptr, nullptr, SW_SHOWNORMAL);
    auto* frame = new TMDIFrame("Bench", "MyMenu");
    frame->ChildMenuPos = 2;
    app.MainWindow = frame;
    frame->Create();
    ShowWindow(frame->HWindow, SW_SHOWNORMAL);
    auto* child = static_cast<MazeChild*>(app.MakeWindow(new MazeChild(frame)));
    ShowWindow(child->HWindow, SW_SHOWMAXIMIZED);
    Pump();
    FitClient(frame, child);
    RECT client;
    GetClientRect(child->HWindow, &client);
    const double ratio = WidgetOfWindow(child->HWindow)->devicePixelRatioF();

    std::printf("window client area %dx%d at pixel ratio %.2g\n", client.right, client.bottom, ratio);
    FillFloor floor;
    floor.show();
    KeptImagePeer peer;
    peer.show();
    Pump();
    const double fill = MedianMilliseconds([&floor] { floor.repaint(); });
    std::printf("one fill of %dx%d pixels on the screen: %.2f ms\n", Width, Height, fill);
    for (int16_t block : {20, 128}) {
        std::srand(7);
        child->maze.SetBlocks(30);
        child->maze.SetSize(block);
        child->maze.RandMaze();
        const double repaint = MedianMilliseconds([child] { FullRepaint(child); });
        const double shown = MedianMilliseconds([child] { WidgetOfWindow(child->HWindow)->repaint(); });
        const double painted = MedianMilliseconds([child] { Paint(child); });
        const MazeCells cells = child->maze.Cells();
        const double kept = MedianMilliseconds([&peer, &cells, block] { peer.Repaint(cells, block); });
        const double keptShown = MedianMilliseconds([&peer] { peer.repaint(); });
        std::printf("full repaint, 30 blocks of %d px: %.2f ms = %.2f fills (goal at most 1.6), of it painting "
                    "%.2f ms and showing the picture %.2f ms; the kept-image peer %.2f ms = %.2f fills\n",
                    block, repaint, repaint / fill, painted, shown, kept, kept / fill);
        std::printf("uncovered, 30 blocks of %d px: %.2f ms = %.2f fills; the kept-image peer's %.2f ms = %.2f fills\n",
                    block, shown, shown / fill, keptShown, keptShown / fill);
    }

    // Blocks of 256: the maze is 7680 high, twice the window; a notch is 64.
    std::srand(7);
    child->maze.SetSize(256);
    child->maze.RandMaze();
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 30 * 256 - 1, UINT(Height), 0, 0};
    SetScrollInfo(child->HWindow, SB_VERT, &info, TRUE);
    FitClient(frame, child);
    GetClientRect(child->HWindow, &client);
    QWidget* surface = WidgetOfWindow(child->HWindow);
    const QRect shownArea(0, 0, client.right, client.bottom);  // not the bar beside it
    auto notch = [child] {
        const int from = GetScrollPos(child->HWindow, SB_VERT);
        const int to = from == 0 ? 64 : 0;
        SetScrollPos(child->HWindow, SB_VERT, to, TRUE);
        return from - to;
    };
    const double scrolled = MedianMilliseconds([&] {
        ScrollWindow(child->HWindow, 0, notch(), nullptr, nullptr);
        UpdateWindow(child->HWindow);
        surface->repaint(shownArea);
    });
    const double moved = MedianMilliseconds([&] {
        ScrollWindow(child->HWindow, 0, notch(), nullptr, nullptr);
        UpdateWindow(child->HWindow);
    });
    const double painted = MedianMilliseconds([&] {
        notch();
        Paint(child);
    });
    const double repainted = MedianMilliseconds([&] {
        notch();
        Paint(child);
        surface->repaint(shownArea);
    });
    std::printf("a notch of the wheel on %dx%d, 30 blocks of 256 px: scrolled and what came into sight painted "
                "%.2f ms = %.2f fills (of it moving and painting %.2f ms); a full repaint at the new origin "
                "%.2f ms = %.2f fills (of it painting %.2f ms)\n",
                client.right, client.bottom, scrolled, scrolled / fill, moved, repainted, repainted / fill, painted);
    delete child;
    return 0;
}
