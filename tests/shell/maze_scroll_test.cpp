// A maze larger than its window: the scroll bars, the wheel, the view that
// follows the keyboard cursor, and clicks and drags on the block under the
// pointer wherever the view is. On the headless driver, whose maze windows
// are 454 by 341 pixels and whose bars are 16 thick.
#include "maze_input_fixture.h"

#include "platform/headless/headless_driver.h"
#include "platform/scrolling.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/window_system.h"

#include <string>

namespace {

constexpr int Thick = 16;

POINT At(int x, int y) { return POINT{static_cast<int16_t>(x), static_cast<int16_t>(y)}; }

HeadlessDriver& Host() { return static_cast<HeadlessDriver&>(TheWindowSystem().Driver()); }

int Position(TMyMDIChild* window, int bar) { return GetScrollPos(window->HWindow, bar); }

bool BarShown(TMyMDIChild* window, int bar)
{
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, 0, 0, 0, 0};
    GetScrollInfo(window->HWindow, bar, &info);
    return info.nMax - info.nMin + 1 > static_cast<int>(info.nPage);
}

RECT Client(TMyMDIChild* window)
{
    RECT client{};
    GetClientRect(window->HWindow, &client);
    return client;
}

// Input as the Qt driver queues it: a turn of the wheel at a client point,
// a request of a scroll bar.
void Wheel(TMyMDIChild* window, UINT message, int turn, POINT at, uint8_t keys = 0)
{
    QueueMessage(window->HWindow, message, static_cast<WPARAM>(static_cast<int16_t>(turn)),
                 MAKELPARAM(static_cast<WORD>(at.x), static_cast<WORD>(at.y)), keys);
}

void ScrollBarTo(TMyMDIChild* window, int bar, int position)
{
    QueueMessage(window->HWindow, bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, SB_THUMBPOSITION,
                 MAKELPARAM(static_cast<WORD>(position), 0), 0);
}

// Every pixel of the client area, row by row.
std::vector<COLORREF> ClientPixels(TMyMDIChild* window)
{
    const RECT client = Client(window);
    std::vector<COLORREF> pixels;
    HDC dc = GetDC(window->HWindow);
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x)
            pixels.push_back(GetPixel(dc, x, y));
    ReleaseDC(window->HWindow, dc);
    return pixels;
}

}  // namespace

class MazeScrollTest : public MazeInputTest {
protected:
    // The built-in maze at 64 pixels a block: 640 by 640, larger than the
    // window both ways. Maze > Size keeps the middle of the view in place;
    // the view then goes to the top-left.
    void Zoom(TMyMDIChild* window, int size = 64)
    {
        driver.Type("Size", std::to_string(size));
        Choose(CM_MENUSIZE);
        QueueMessage(window->HWindow, WM_HSCROLL, SB_LEFT, 0, 0);
        QueueMessage(window->HWindow, WM_VSCROLL, SB_TOP, 0, 0);
        Pump();
    }

    // What a full repaint paints, against what the window shows now.
    void ExpectSameAsRepainted(TMyMDIChild* window, const char* after)
    {
        const std::vector<COLORREF> shown = ClientPixels(window);
        InvalidateRect(window->HWindow, nullptr, TRUE);
        Pump();
        EXPECT_TRUE(shown == ClientPixels(window)) << "after " << after << " the pixels are not what a repaint paints";
    }
};

TEST_F(MazeScrollTest, AtTheBuiltInSizeThereAreNoBarsAndTheWheelMovesNothing)
{
    RunVexo([&] {
        TMyMDIChild* window = Active();
        EXPECT_FALSE(BarShown(window, SB_HORZ));
        EXPECT_FALSE(BarShown(window, SB_VERT));
        EXPECT_EQ(Client(window).right, 454);
        EXPECT_EQ(Client(window).bottom, 341);
        Wheel(window, WM_MOUSEWHEEL, -WHEEL_DELTA, At(100, 100));
        Wheel(window, WM_MOUSEHWHEEL, WHEEL_DELTA, At(100, 100));
        Pump();
        EXPECT_EQ(Position(window, SB_HORZ), 0);
        EXPECT_EQ(Position(window, SB_VERT), 0);
        EXPECT_EQ(ShownRows(window), BuiltIn());
    });
}

TEST_F(MazeScrollTest, ALargerMazeShowsBothBarsAndTheyGoAgainWhenItFits)
{
    RunVexo([&] {
        TMyMDIChild* window = Active();
        Zoom(window);
        EXPECT_TRUE(BarShown(window, SB_HORZ));
        EXPECT_TRUE(BarShown(window, SB_VERT));
        EXPECT_EQ(Client(window).right, 454 - Thick);
        EXPECT_EQ(Client(window).bottom, 341 - Thick);
        SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
        GetScrollInfo(window->HWindow, SB_VERT, &info);
        EXPECT_EQ(info.nMax, 639);
        EXPECT_EQ(info.nPage, 341u - Thick);

        // 10 blocks of 43 pixels fit across, beside the bar down, but not down.
        Zoom(window, 43);
        EXPECT_FALSE(BarShown(window, SB_HORZ));
        EXPECT_TRUE(BarShown(window, SB_VERT));
        Zoom(window, 20);
        EXPECT_FALSE(BarShown(window, SB_HORZ));
        EXPECT_FALSE(BarShown(window, SB_VERT));
        EXPECT_EQ(Client(window).right, 454);
        EXPECT_EQ(ShownRows(window), BuiltIn()) << "the view is back at the top-left";
    });
}

// Where the view is, a click toggles the block under the pointer: the maze's
// point is the client point and the bars' positions.
struct HitCase {
    const char* name;
    int x, y;            // where the bars are asked to go
    int viewX, viewY;    // where they go: within the maze
    int clickX, clickY;  // the client point clicked
    int row, column;     // the block toggled
};

void PrintTo(const HitCase& c, std::ostream* out) { *out << c.name; }

class ScrolledClicks : public MazeScrollTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(ScrolledClicks, ToggleTheBlockUnderThePointer)
{
    const HitCase& c = GetParam();
    RunVexo([&] {
        TMyMDIChild* window = Active();
        Zoom(window);
        ScrollBarTo(window, SB_HORZ, c.x);
        ScrollBarTo(window, SB_VERT, c.y);
        Pump();
        EXPECT_EQ(Position(window, SB_HORZ), c.viewX);
        EXPECT_EQ(Position(window, SB_VERT), c.viewY);
        const HWND hwnd = window->HWindow;
        const POINT at = At(c.clickX, c.clickY);
        HeadlessDriver* host = &Host();
        host->Mouse(hwnd, WM_LBUTTONDOWN, at, MK_LBUTTON);
        host->Then([host, hwnd, at] { host->Mouse(hwnd, WM_LBUTTONUP, at, 0); });
        Pump();
        std::vector<std::string> expected = BuiltIn();
        char& cell = expected[static_cast<size_t>(c.row)][static_cast<size_t>(c.column)];
        cell = cell == '1' ? '0' : '1';
        EXPECT_EQ(Rows(window->maz), expected);
        EXPECT_EQ(window->Cursor().Row(), c.row);
        EXPECT_EQ(window->Cursor().Column(), c.column);
        ExpectSameAsRepainted(window, "the click");
    });
}

// The view is 438 by 325 of 640 by 640: it goes from 0 to 202 across and
// 315 down.
INSTANTIATE_TEST_SUITE_P(
    Views, ScrolledClicks,
    ::testing::Values(HitCase{"unscrolled", 0, 0, 0, 0, 70, 130, 2, 1},
                      HitCase{"down_a_block", 0, 64, 0, 64, 70, 130, 3, 1},
                      HitCase{"across_and_down", 100, 200, 100, 200, 30, 10, 3, 2},
                      HitCase{"last_pixel_of_a_block", 1, 0, 1, 0, 62, 62, 0, 0},
                      HitCase{"first_pixel_of_the_next", 1, 0, 1, 0, 63, 63, 0, 1},
                      HitCase{"bottom_right_past_the_end", 999, 999, 202, 315, 437, 324, 9, 9}));

TEST_F(MazeScrollTest, TheWheelScrollsDownShiftWheelAndASidewaysTurnAcross)
{
    RunVexo([&] {
        TMyMDIChild* window = Active();
        Zoom(window);
        Wheel(window, WM_MOUSEWHEEL, -WHEEL_DELTA, At(100, 100));
        Pump();
        EXPECT_EQ(Position(window, SB_VERT), 64) << "a notch towards the user: a block down";
        EXPECT_EQ(Position(window, SB_HORZ), 0);
        ExpectSameAsRepainted(window, "a notch down");

        Wheel(window, WM_MOUSEWHEEL, -WHEEL_DELTA, At(100, 100), ShiftDown);
        Pump();
        EXPECT_EQ(Position(window, SB_HORZ), 64) << "Shift: across";
        EXPECT_EQ(Position(window, SB_VERT), 64);
        Wheel(window, WM_MOUSEHWHEEL, -WHEEL_DELTA / 2, At(100, 100));
        Pump();
        EXPECT_EQ(Position(window, SB_HORZ), 32) << "half a notch sideways to the left, as a touchpad turns";
        ExpectSameAsRepainted(window, "turns across");

        for (int i = 0; i < 10; ++i)
            Wheel(window, WM_MOUSEWHEEL, WHEEL_DELTA, At(100, 100));
        Pump();
        EXPECT_EQ(Position(window, SB_VERT), 0) << "no further than the top";
    });
}

TEST_F(MazeScrollTest, TheBarsRequestsMoveTheViewByABlockAPageOrToAnEnd)
{
    RunVexo([&] {
        TMyMDIChild* window = Active();
        Zoom(window);
        const std::pair<WPARAM, int> steps[] = {{SB_LINEDOWN, 64}, {SB_PAGEDOWN, 315}, {SB_LINEUP, 251},
                                                {SB_BOTTOM, 315},  {SB_PAGEUP, 54},    {SB_TOP, 0}};
        for (const auto& [request, expected] : steps) {
            QueueMessage(window->HWindow, WM_VSCROLL, request, 0, 0);
            Pump();
            EXPECT_EQ(Position(window, SB_VERT), expected) << "request " << request;
        }
        ExpectSameAsRepainted(window, "the bar's requests");
    });
}

TEST_F(MazeScrollTest, TheViewFollowsTheKeyboardCursor)
{
    RunVexo([&] {
        TMyMDIChild* window = Active();
        Zoom(window);
        for (int i = 0; i < 8; ++i)
            Key(window, HostKey::Down);
        EXPECT_EQ(window->Cursor().Row(), 9);
        EXPECT_EQ(Position(window, SB_VERT), 640 - 325) << "the last row in sight, at the bottom";
        Key(window, HostKey::End);
        EXPECT_EQ(Position(window, SB_HORZ), 640 - 438);
        Key(window, HostKey::Home, ControlDown);
        EXPECT_EQ(Position(window, SB_HORZ), 0);
        EXPECT_EQ(Position(window, SB_VERT), 0);
        ExpectSameAsRepainted(window, "the cursor's moves");

        // Scrolled away by the wheel, Space brings the cursor's block back.
        for (int i = 0; i < 5; ++i)
            Wheel(window, WM_MOUSEWHEEL, -WHEEL_DELTA, At(100, 100));
        Pump();
        EXPECT_GT(Position(window, SB_VERT), 64);
        Key(window, HostKey::Space);
        EXPECT_EQ(Position(window, SB_VERT), 0);
        EXPECT_EQ(Rows(window->maz)[0][0], BuiltIn()[0][0] == '1' ? '0' : '1');
        ExpectSameAsRepainted(window, "Space");
    });
}

TEST_F(MazeScrollTest, ControlWheelZoomsKeepingTheBlockUnderThePointer)
{
    RunVexo([&] {
        TMyMDIChild* window = Active();
        Zoom(window);
        ScrollBarTo(window, SB_HORZ, 100);
        ScrollBarTo(window, SB_VERT, 150);
        Pump();
        const POINT at = At(200, 120);  // the maze's (300, 270): row 4, column 4, 44 and 14 into it
        Wheel(window, WM_MOUSEWHEEL, WHEEL_DELTA, at, ControlDown);
        Pump();
        ASSERT_EQ(window->maz.GetSize(), 80);
        EXPECT_EQ(Position(window, SB_HORZ) + at.x, 300 * 80 / 64);
        EXPECT_EQ(Position(window, SB_VERT) + at.y, 270 * 80 / 64);
        ExpectSameAsRepainted(window, "the zoom");
    });
}

TEST_F(MazeScrollTest, ADragNearTheBottomEdgeScrollsAndTogglesWhatComesUnderThePointer)
{
    RunVexo([&] {
        TMyMDIChild* window = Active();
        Zoom(window);
        const std::vector<std::string> before = Rows(window->maz);
        const HWND hwnd = window->HWindow;
        HeadlessDriver& host = Host();
        const POINT start = At(96, 100), edge = At(96, 324);
        host.Mouse(hwnd, WM_LBUTTONDOWN, start, MK_LBUTTON);
        host.Then([&] { host.Mouse(hwnd, WM_MOUSEMOVE, edge, MK_LBUTTON); });
        // Each wait of the loop is a tick of its timer with the pointer still.
        for (int i = 0; i < 30; ++i)
            host.Then([] {});
        host.Then([&] { host.Mouse(hwnd, WM_LBUTTONUP, edge, 0); });
        Pump();
        EXPECT_EQ(Position(window, SB_VERT), 315) << "scrolled to the bottom";
        const std::vector<std::string> after = Rows(window->maz);
        for (int row = 0; row < 10; ++row) {
            // Row 1 pressed, row 5 the pointer moved to, and each row after
            // it that the view brought under the pointer, to the last.
            const bool passed = row == 1 || row >= 5;
            EXPECT_EQ(after[row][1] != before[row][1], passed) << "row " << row;
            EXPECT_EQ(after[row].substr(2), before[row].substr(2)) << "row " << row;
        }
        ExpectSameAsRepainted(window, "the drag");
    });
}
