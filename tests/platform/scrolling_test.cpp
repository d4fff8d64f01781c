// Scrolling a window on the headless driver: the bars and the client area
// they take, moving the pixels, a DC's origin, a paint clipped to what waited
// for it, and timers that keep a polling loop at their pace.
#include "platform/headless/headless_driver.h"
#include "platform/scrolling.h"
#include "platform/timers.h"
#include "platform/window_manager.h"
#include "platform/windows/window_system.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF Black = RGB(0, 0, 0);
constexpr COLORREF White = RGB(255, 255, 255);

class ScrollingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartWindowSystem(std::make_unique<HeadlessDriver>());
        surface = CreateSurfaceWindow("surface");  // 512 by 384
        ShowWindow(surface, SW_SHOWNORMAL);
        Drain();
    }
    void TearDown() override { StopWindowSystem(); }

    // Dispatches what waits, paints included; the messages taken, in order.
    std::vector<MSG> Drain()
    {
        std::vector<MSG> taken;
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            taken.push_back(msg);
            DispatchMessage(&msg);
        }
        return taken;
    }

    COLORREF Pixel(int x, int y)
    {
        HDC dc = GetDC(surface);
        const COLORREF pixel = GetPixel(dc, x, y);
        ReleaseDC(surface, dc);
        return pixel;
    }

    // The part waiting for a paint, taken by painting nothing there.
    RECT TakeInvalid()
    {
        PAINTSTRUCT paint;
        BeginPaint(surface, &paint);
        EndPaint(surface, &paint);
        return paint.rcPaint;
    }

    HWND surface = nullptr;
};

void ExpectRect(const RECT& r, int left, int top, int right, int bottom)
{
    EXPECT_EQ(r.left, left);
    EXPECT_EQ(r.top, top);
    EXPECT_EQ(r.right, right);
    EXPECT_EQ(r.bottom, bottom);
}

}  // namespace

TEST_F(ScrollingTest, ABarShowsWhileItsRangeHoldsMoreThanAPageAndTakesItsThicknessFromTheClientArea)
{
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 999, 384, 900, 0};
    EXPECT_EQ(SetScrollInfo(surface, SB_VERT, &info, TRUE), 1000 - 384) << "kept where a page still fits";
    RECT client;
    GetClientRect(surface, &client);
    EXPECT_EQ(client.right, 512 - GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_EQ(client.bottom, 384);
    const std::vector<MSG> taken = Drain();
    ASSERT_FALSE(taken.empty());
    EXPECT_EQ(taken.front().message, WM_SIZE);
    EXPECT_EQ(LOWORD(taken.front().lParam), 512 - 16);
    EXPECT_EQ(HIWORD(taken.front().lParam), 384);

    info = SCROLLINFO{sizeof(SCROLLINFO), SIF_PAGE, 0, 0, 1000, 0, 0};
    SetScrollInfo(surface, SB_VERT, &info, TRUE);
    EXPECT_EQ(GetScrollPos(surface, SB_VERT), 0) << "a page holds it all";
    GetClientRect(surface, &client);
    EXPECT_EQ(client.right, 512);

    // Without a page, as the oldest programs set it: shown while the range is not empty.
    SetScrollRange(surface, SB_HORZ, 0, 50, TRUE);
    EXPECT_EQ(SetScrollPos(surface, SB_HORZ, 80, TRUE), 0);
    EXPECT_EQ(GetScrollPos(surface, SB_HORZ), 50);
    GetClientRect(surface, &client);
    EXPECT_EQ(client.bottom, 384 - 16);
}

TEST_F(ScrollingTest, ScrollWindowMovesThePixelsAndInvalidatesWhatComesIntoViewWithWhatWaitedBefore)
{
    HDC dc = GetDC(surface);
    Rectangle(dc, 100, 100, 110, 110);
    ReleaseDC(surface, dc);
    const RECT waiting{300, 300, 310, 310};
    InvalidateRect(surface, &waiting, TRUE);

    ASSERT_TRUE(ScrollWindow(surface, 0, -20, nullptr, nullptr));
    EXPECT_EQ(Pixel(100, 80), Black) << "the figure's corner moved up with the view";
    EXPECT_EQ(Pixel(100, 100), White);
    EXPECT_EQ(Pixel(5, 380), White) << "what came into view waits white";
    ExpectRect(TakeInvalid(), 0, 280, 512, 384);  // the part that waited, moved, and the bottom strip

    ASSERT_TRUE(ScrollWindow(surface, 7, 0, nullptr, nullptr));
    EXPECT_EQ(Pixel(107, 80), Black);
    ExpectRect(TakeInvalid(), 0, 0, 7, 384);
    EXPECT_FALSE(ScrollWindow(surface, 1, 0, &waiting, nullptr)) << "only the whole client area scrolls";
}

TEST_F(ScrollingTest, APaintDCChangesOnlyWhatWaitedAndFiguresGoWhereTheOriginPutsThem)
{
    const RECT part{0, 0, 50, 40};
    InvalidateRect(surface, &part, TRUE);
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(surface, &paint);
    POINT before{1, 1};
    SetViewportOrgEx(dc, -100, -30, &before);
    EXPECT_EQ(before.x, 0);
    Rectangle(dc, 100, 30, 400, 300);  // a black outline round the client's top-left
    EXPECT_EQ(GetPixel(dc, 100, 30), Black) << "read through the origin too";
    EndPaint(surface, &paint);
    EXPECT_EQ(Pixel(0, 0), Black);
    EXPECT_EQ(Pixel(49, 0), Black);
    EXPECT_EQ(Pixel(50, 0), White) << "outside what waited for the paint";
    EXPECT_EQ(Pixel(0, 39), Black);
    EXPECT_EQ(Pixel(0, 40), White);
}

TEST_F(ScrollingTest, ATimerComesOnceWhenDueAndAPollThatNeverTakesItStillComesRound)
{
    ASSERT_EQ(SetTimer(surface, 7, 5), 7u);
    MSG msg;
    ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));  // waits the 5 milliseconds
    EXPECT_EQ(msg.message, WM_TIMER);
    EXPECT_EQ(msg.wParam, 7);
    EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE)) << "not due again yet";

    // A loop of mouse messages: each poll returns, never taking the timer,
    // and the timer is told of once, not once for each poll.
    for (int i = 0; i < 20; ++i)
        EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE));
    int timers = 0;
    while (PeekMessage(&msg, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE))
        ++timers;
    EXPECT_LE(timers, 1);

    EXPECT_TRUE(KillTimer(surface, 7));
    EXPECT_FALSE(KillTimer(surface, 7));
    DestroyWindow(surface);
    EXPECT_EQ(SetTimer(surface, 8, 5), 0u);
}
