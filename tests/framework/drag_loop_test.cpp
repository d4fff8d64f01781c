// A handler that polls the queue (the drag loop), the mouse capture, and the
// pointer position.
#include "framework_fixture.h"

#include <QAction>
#include <QMdiSubWindow>
#include <QTimer>
#include <QWidget>

using ::testing::ElementsAre;

namespace {

// Takes mouse messages until the left button goes up, as a drag does; notes
// what it took and what the log held meanwhile.
struct DragLoop {
    std::vector<UINT> taken;
    std::vector<POINT> clientPositions;  // of the pointer on each pass with a message
    std::vector<std::string> logDuringDrag;
    int paintsDuringDrag = -1;

    void operator()(TestChild& child, TMessage&)
    {
        SetCapture(child.HWindow);
        const int paintsBefore = child.paints;
        MSG msg;
        for (int pass = 0; pass < 5000; ++pass) {
            if (!PeekMessage(&msg, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE))
                continue;
            taken.push_back(msg.message);
            POINT at;
            GetCursorPos(&at);
            ScreenToClient(child.HWindow, &at);
            clientPositions.push_back(at);
            if (msg.message == WM_LBUTTONUP)
                break;
        }
        logDuringDrag = Log();
        paintsDuringDrag = child.paints - paintsBefore;
        ReleaseCapture();
    }
};

}  // namespace

TEST_F(FrameworkTest, PollingHandlerTakesMouseMessagesAndOthersWaitUntilItReturns)
{
    MakeFrame();
    TestChild* child = MakeChild("A");
    DragLoop drag;
    child->onLButtonDown = std::ref(drag);
    QWidget* surface = SurfaceOf(child);
    Press(surface, QPoint(5, 5));
    Log().clear();

    // Arrives while the handler runs: a move, a menu command, an
    // invalidation, and the button's release.
    QTimer::singleShot(0, [&] {
        Move(surface, QPoint(30, 12));
        MenuItem("&File", "&New...")->trigger();
        InvalidateRect(child->HWindow, nullptr, TRUE);
        Release(surface, QPoint(30, 12));
    });
    const int paintsBefore = child->paints;
    Pump();

    EXPECT_THAT(drag.taken, ElementsAre(WM_MOUSEMOVE, WM_LBUTTONUP));
    EXPECT_THAT(drag.logDuringDrag, ElementsAre("A: button down"));
    EXPECT_EQ(drag.paintsDuringDrag, 0);
    EXPECT_THAT(Log(), ElementsAre("A: button down", "frame: command 100"));
    EXPECT_EQ(child->paints, paintsBefore + 1);
}

TEST_F(FrameworkTest, CapturedWindowGetsTheMouseOutsideItUntilReleased)
{
    MakeFrame();
    TestChild* child = MakeChild("A");
    QWidget* surface = SurfaceOf(child);
    QWidget elsewhere;
    elsewhere.setGeometry(surface->mapToGlobal(QPoint(0, 0)).x() + 700, 50, 200, 200);
    elsewhere.show();
    const QPoint outside = elsewhere.mapToGlobal(QPoint(20, 30)) - surface->mapToGlobal(QPoint(0, 0));
    ASSERT_GT(outside.x(), surface->width());

    MSG msg;
    Press(surface, QPoint(5, 5));
    while (PeekMessage(&msg, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
    }
    SetCapture(child->HWindow);
    EXPECT_EQ(GetCapture(), child->HWindow);
    Move(&elsewhere, QPoint(20, 30));
    Release(&elsewhere, QPoint(20, 30));

    std::vector<UINT> taken;
    std::vector<QPoint> at;
    while (PeekMessage(&msg, child->HWindow, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
        taken.push_back(msg.message);
        at.emplace_back(static_cast<int16_t>(LOWORD(msg.lParam)), static_cast<int16_t>(HIWORD(msg.lParam)));
    }
    EXPECT_THAT(taken, ElementsAre(WM_MOUSEMOVE, WM_LBUTTONUP));
    EXPECT_EQ(at.back(), outside);

    POINT cursor;
    GetCursorPos(&cursor);
    ScreenToClient(child->HWindow, &cursor);
    EXPECT_EQ(QPoint(cursor.x, cursor.y), outside);

    ReleaseCapture();
    EXPECT_EQ(GetCapture(), nullptr);
    Press(&elsewhere, QPoint(25, 35));
    Release(&elsewhere, QPoint(25, 35));
    EXPECT_FALSE(PeekMessage(&msg, child->HWindow, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE));
}

TEST_F(FrameworkTest, CursorPositionLeftOfAndAboveTheWindowIsNegative)
{
    MakeFrame();
    TestChild* child = MakeChild("A");
    QWidget* surface = SurfaceOf(child);
    SubWindowOf(child)->move(200, 150);
    Pump();

    Press(surface, QPoint(5, 5));
    SetCapture(child->HWindow);
    Move(surface, QPoint(-40, -25));
    POINT cursor;
    GetCursorPos(&cursor);
    ScreenToClient(child->HWindow, &cursor);
    ReleaseCapture();
    Release(surface, QPoint(-40, -25));

    EXPECT_EQ(cursor.x, -40);
    EXPECT_EQ(cursor.y, -25);
}
