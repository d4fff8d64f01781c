// The window system as one object on the headless driver: what a start and
// a stop make and take away, the order windows go in, and the capture's
// release that always comes.
#include "platform/headless/headless_driver.h"
#include "platform/window_manager.h"
#include "platform/windows/window_system.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace {

// Runs the window system against a driver the tests steer by hand, and checks windows, queue, DCs,
// capture and the calls made to the driver. The window system is global state, so each start is
// followed by a stop or by another start that replaces it. NotingProcedure adds a window's name to
// the list kept here when WM_DESTROY comes, which lets the tests compare the order of destruction;
// the list outlives a test, so the fixture empties it first. CallsFor plays one action through a
// message loop and returns the CountingDriver's tally for it.
std::vector<std::string>& Destroyed()
{
    static std::vector<std::string> destroyed;
    return destroyed;
}

// The window's data must be a C string, as Named sets it: it is read here while the window is
// being destroyed, so it must live until then.
LRESULT NotingProcedure(HWND window, UINT message, WPARAM, LPARAM)
{
    if (message == WM_DESTROY)
        Destroyed().push_back(static_cast<const char*>(GetWindowData(window)));
    return 0;
}

// Returns the window so that it can wrap the call that creates it. Only the pointer is handed
// over, hence the string literals, which live as long as the program; the cast is needed for the
// parameter's type, and the procedure only reads the name.
HWND Named(HWND window, const char* name)
{
    SetWindowProc(window, NotingProcedure, const_cast<char*>(name));
    return window;
}

class WindowSystemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Destroyed().clear();
        auto made = std::make_unique<HeadlessDriver>();
        // Taken before the driver is moved into the window system, which owns it from then on; use
        // it only between the start and the stop.
        headless = made.get();
        StartWindowSystem(std::move(made));
    }
    void TearDown() override { StopWindowSystem(); }

    HeadlessDriver* headless = nullptr;
};

TEST(WindowSystemLifetime, ServicesFailBeforeAStartAndAfterTheStop)
{
    MSG msg;
    EXPECT_EQ(CreateFrameWindow("early"), nullptr);
    EXPECT_FALSE(PostMessage(nullptr, WM_NULL, 0, 0));
    EXPECT_FALSE(GetMessage(&msg, nullptr, 0, 0)) << "no queue to wait on";

    StartWindowSystem(std::make_unique<HeadlessDriver>());
    const HWND surface = CreateSurfaceWindow("surface");
    ASSERT_TRUE(IsWindow(surface));
    HDC dc = GetDC(surface);
    ASSERT_NE(dc, nullptr);
    // The DC is deliberately not released first, so that the stop has one to clear away.
    StopWindowSystem();  // the window and its open DC go with it

    EXPECT_FALSE(IsWindow(surface));
    EXPECT_EQ(GetDC(surface), nullptr);
    // Handles kept from before the stop are refused with 0 rather than acted on.
    EXPECT_EQ(ReleaseDC(surface, dc), 0);
    EXPECT_FALSE(PostMessage(nullptr, WM_NULL, 0, 0));
}

TEST(WindowSystemLifetime, ANewStartBeginsWithNoWindowsAndAnEmptyQueue)
{
    StartWindowSystem(std::make_unique<HeadlessDriver>());
    const HWND old = CreateSurfaceWindow("old");
    // Left waiting, so that the next start has a message as well as a window to drop.
    PostMessage(old, WM_COMMAND, 1, 0);
    // There is no stop in between: a start while the system runs replaces what was there.
    StartWindowSystem(std::make_unique<HeadlessDriver>());

    EXPECT_FALSE(IsWindow(old));
    EXPECT_TRUE(LiveWindows().empty());
    MSG msg;
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    StopWindowSystem();
}

TEST_F(WindowSystemTest, DestroyingAFrameDestroysItsWindowsInnermostFirstAndPurgesTheirMessages)
{
    const HWND frame = Named(CreateFrameWindow("frame"), "frame");
    const HWND client = Named(CreateMDIClientWindow(frame), "client");
    const HWND first = Named(CreateMDIChildWindow(client, "first"), "first");
    const HWND second = Named(CreateMDIChildWindow(client, "second"), "second");
    // One message for an innermost window and one for the outermost, so the purge has to reach
    // both ends of the tree.
    PostMessage(second, WM_COMMAND, 1, 0);
    PostMessage(frame, WM_COMMAND, 2, 0);

    ASSERT_TRUE(DestroyWindow(frame));

    // Children of one parent go in the order they were made, and each parent after its children.
    EXPECT_THAT(Destroyed(), ElementsAre("first", "second", "client", "frame"));
    for (HWND gone : {frame, client, first, second})
        EXPECT_FALSE(IsWindow(gone));
    MSG msg;
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) << "their messages went with them";
}

TEST_F(WindowSystemTest, AWindowWhoseChildrenCameAndWentStillTakesThoseLeftWithIt)
{
    const HWND frame = Named(CreateFrameWindow("frame"), "frame");
    const HWND client = Named(CreateMDIClientWindow(frame), "client");
    // Made and destroyed at once, so that the client has already lost a child when the next one is
    // added.
    ASSERT_TRUE(DestroyWindow(Named(CreateMDIChildWindow(client, "closed"), "closed")));
    const HWND left = Named(CreateMDIChildWindow(client, "left"), "left");

    ASSERT_TRUE(DestroyWindow(client));

    EXPECT_THAT(Destroyed(), ElementsAre("closed", "left", "client"));
    EXPECT_FALSE(IsWindow(left));
    // Destruction goes down the tree and not up: the client's parent stays.
    EXPECT_TRUE(IsWindow(frame));
}

TEST_F(WindowSystemTest, ADCOnADestroyedWindowPaintsOnUntilItIsReleased)
{
    const HWND surface = CreateSurfaceWindow("surface");
    HDC dc = GetDC(surface);
    ASSERT_TRUE(DestroyWindow(surface));

    EXPECT_TRUE(Rectangle(dc, 0, 0, 10, 10));
    // The point lies inside the outline, where the DC's default brush paints white.
    EXPECT_EQ(GetPixel(dc, 5, 5), RGB(255, 255, 255));
    EXPECT_EQ(ReleaseDC(surface, dc), 1);
    EXPECT_EQ(ReleaseDC(surface, dc), 0) << "released once";
}

TEST_F(WindowSystemTest, AnInvalidatedSurfaceIsPaintedOnceErasedAndPresented)
{
    const HWND surface = CreateSurfaceWindow("surface");
    ShowWindow(surface, SW_SHOWNORMAL);
    MSG msg;
    // Takes what showing the window brought, its first paint included, so that the messages met
    // later come from this test's own steps.
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessage(&msg);
    HDC dc = GetDC(surface);
    Rectangle(dc, 0, 0, 20, 20);
    ReleaseDC(surface, dc);
    // Kept as the mark to compare with after the paint; the exact number does not matter.
    const int presents = headless->Presents(surface);
    EXPECT_GT(presents, 0) << "a released DC shows its work";

    // Covers only a quarter of the 20 by 20 figure, leaving some of its outline outside the paint.
    const RECT part{0, 0, 10, 10};
    InvalidateRect(surface, &part, TRUE);
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_PAINT);
    PAINTSTRUCT paint;
    dc = BeginPaint(surface, &paint);
    EXPECT_EQ(paint.rcPaint.right, 10);
    EXPECT_EQ(GetPixel(dc, 5, 5), RGB(255, 255, 255)) << "erased";
    // On the figure's left edge, but at 15 below the invalid part, which ends at 10, so neither
    // the erase nor the paint may change it.
    EXPECT_EQ(GetPixel(dc, 0, 15), RGB(0, 0, 0)) << "the rest kept: the outline";
    EndPaint(surface, &paint);
    EXPECT_GT(headless->Presents(surface), presents);
    // BeginPaint took the invalid area away; without that, WM_PAINT would come again.
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) << "painted once";
}

TEST_F(WindowSystemTest, ACapturedDragEndsWithItsButtonUpEvenWhenTheReleaseWentElsewhere)
{
    const HWND holder = CreateSurfaceWindow("holder");
    const HWND other = CreateSurfaceWindow("other");
    headless->Mouse(holder, WM_LBUTTONDOWN, POINT{5, 5}, MK_LBUTTON);
    MSG msg;
    // Takes the press off the queue, so that the filtered peek below meets the move first.
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    SetCapture(holder);

    // The host reports the move for the other window, yet it has to arrive at the holder.
    headless->Mouse(other, WM_MOUSEMOVE, POINT{30, 40}, MK_LBUTTON);
    ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, holder) << "the mouse is the capture's";

    // Only the button state changes; no button-up message comes from the host, so the window
    // system has to make the WM_LBUTTONUP itself, for the window with the capture.
    headless->SetButtons(0);  // let go over another program
    ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_LBUTTONUP, WM_LBUTTONUP, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, holder);
    ReleaseCapture();
    EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_LBUTTONUP, WM_LBUTTONUP, PM_REMOVE)) << "once";
}

// ---- What one click and one repaint cost in calls to the driver ------------------

// The headless driver, counting every call of the window system's to it
// that input and painting can make.
class CountingDriver : public HeadlessDriver {
public:
    // Keyed by method name. A method that was not called has no entry, rather than one with a
    // count of 0.
    std::map<std::string, int> calls;
    int Total() const
    {
        int total = 0;
        for (const auto& [name, count] : calls)
            total += count;
        return total;
    }

    // The comma operator counts first and then passes the call on; in the methods that return
    // something, the value is that of the headless driver's call on the right.
    void SetCaption(HWND w, LPCSTR t) override { ++calls["SetCaption"], HeadlessDriver::SetCaption(w, t); }
    bool Show(HWND w, int c) override { return ++calls["Show"], HeadlessDriver::Show(w, c); }
    bool IsMinimized(HWND w) override { return ++calls["IsMinimized"], HeadlessDriver::IsMinimized(w); }
    SurfaceSize SizeOf(HWND w) override { return ++calls["SizeOf"], HeadlessDriver::SizeOf(w); }
    void Present(HWND w, const PixelArea& a, bool now) override { ++calls["Present"], HeadlessDriver::Present(w, a, now); }
    void Wait(int ms, WaitEnds ends) override { ++calls["Wait"], HeadlessDriver::Wait(ms, ends); }
    // Counted and not passed on, like GrabPointer and ReleasePointer below.
    void Wake() override { ++calls["Wake"]; }
    POINT PointerPosition() override { return ++calls["PointerPosition"], HeadlessDriver::PointerPosition(); }
    POINT ScreenToClient(HWND w, POINT p) override { return ++calls["ScreenToClient"], HeadlessDriver::ScreenToClient(w, p); }
    InputState InputDown() override { return ++calls["InputDown"], HeadlessDriver::InputDown(); }
    void GrabPointer(HWND) override { ++calls["GrabPointer"]; }
    void ReleasePointer() override { ++calls["ReleasePointer"]; }
    void ShowActiveChild(HWND c, HWND w) override { ++calls["ShowActiveChild"], HeadlessDriver::ShowActiveChild(c, w); }
};

LRESULT PaintingProcedure(HWND window, UINT message, WPARAM, LPARAM)
{
    if (message == WM_LBUTTONDOWN) {  // a click paints a block at once, as the maze's does
        HDC dc = GetDC(window);
        Rectangle(dc, 10, 10, 20, 20);
        ReleaseDC(window, dc);
    } else if (message == WM_PAINT) {
        // BeginPaint must be called even if nothing were drawn: it marks the area as painted, and
        // without it the loops in CallsFor would keep getting WM_PAINT.
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        Rectangle(dc, 0, 0, 30, 30);
        EndPaint(window, &paint);
    }
    return 0;
}

// Gives a failed comparison a readable tally, in the order of the names, such as "Present 1; Wait
// 1; Wake 1; ".
std::string Listed(const std::map<std::string, int>& calls)
{
    std::string listed;
    for (const auto& [name, count] : calls)
        listed += name + " " + std::to_string(count) + "; ";
    return listed;
}

// The host brings the input or the invalidation in, the program's loop
// takes and dispatches everything and waits once more, and quits.
std::map<std::string, int> CallsFor(const std::function<void(CountingDriver&, HWND)>& act)
{
    auto made = std::make_unique<CountingDriver>();
    // Stays valid after the move below, until StopWindowSystem; the steps that use it run before
    // that.
    CountingDriver& driver = *made;
    StartWindowSystem(std::move(made));
    const HWND surface = CreateSurfaceWindow("surface");
    SetWindowProc(surface, PaintingProcedure, nullptr);
    ShowWindow(surface, SW_SHOWNORMAL);
    MSG msg;
    // Empties the queue before the action, so that showing the window and its first paint do not
    // mix with what is measured.
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessage(&msg);
    // Both steps are handed over before the loop starts, since GetMessage would otherwise have
    // nothing to wait for. The tally is emptied as this step begins, so calls made by the start,
    // the show and the wait before it do not count.
    driver.Then([&driver, surface, act] {
        driver.calls.clear();
        act(driver, surface);
    });
    std::map<std::string, int> calls;
    driver.Then([&driver, &calls] {
        // Copied before the quit is posted, so that calls made by quitting stay out of the result.
        calls = driver.calls;
        PostQuitMessage(0);
    });
    // WM_QUIT makes GetMessage return false, which ends the loop.
    while (GetMessage(&msg, nullptr, 0, 0))
        DispatchMessage(&msg);
    StopWindowSystem();
    return calls;
}

// The figures docs/architecture.md gives: a click asks the driver for the
// pointer once per message and shows the block once; a repaint shows its
// area once; neither asks what the message does not need.
TEST(DriverCrossings, OneClickAndOneRepaintCallTheDriverNoMoreThanTheyNeed)
{
    const auto click = CallsFor([](CountingDriver& driver, HWND surface) {
        // The press makes PaintingProcedure draw its block; the release is taken and dispatched
        // but draws nothing.
        driver.Mouse(surface, WM_LBUTTONDOWN, POINT{15, 15}, MK_LBUTTON);
        driver.Mouse(surface, WM_LBUTTONUP, POINT{15, 15}, 0);
    });
    // A null rectangle stands for the whole client area. The paint that follows goes through
    // BeginPaint and EndPaint, which accounts for the single Present.
    const auto repaint = CallsFor([](CountingDriver&, HWND surface) { InvalidateRect(surface, nullptr, TRUE); });
    const std::map<std::string, int> clickNeeds = {
        {"PointerPosition", 2},  // the press's and the release's
        {"Wake", 1},             // the wait ends once
        {"Present", 1},          // ReleaseDC shows the block
        {"Wait", 1},  // for what comes next
    };
    const std::map<std::string, int> repaintNeeds = {{"Wake", 1}, {"Present", 1}, {"Wait", 1}};
    // Equal maps need the same names and the same counts, so a call of an unlisted kind fails the
    // test just as one too many or too few does.
    EXPECT_EQ(click, clickNeeds) << Listed(click);
    EXPECT_EQ(repaint, repaintNeeds) << Listed(repaint);
}

}  // namespace
