// Editing a maze with the keyboard: the cursor and its focus rectangle,
// Space, strokes of Shift+arrow keys, and Enter.
#include "maze_input_fixture.h"

#include <cstdlib>
#include <string>

namespace {

using KeyList = std::vector<Keystroke>;

// Drives a maze window with keystrokes and clicks, then compares the maze's rows, the cursor's
// place and some pixels with what is expected. The test bodies run inside RunVexo and start from
// the built-in 10 by 10 maze with the cursor hidden on block (1, 1), row before column, both
// counted from 0. One parameterised test takes its keys and end positions from a table; the others
// play a fixed sequence. Later steps build on the maze and cursor that earlier ones left, so their
// order matters.
constexpr uint8_t None = 0;
constexpr uint8_t Shift = ShiftDown;
constexpr uint8_t Control = ControlDown;

struct CursorCase {
    const char* name;
    KeyList keys;
    // Where the cursor ends, 0 to 9 each way, when the keys start from (1, 1).
    int row, column;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CursorCase; a failure then prints the case's name.
void PrintTo(const CursorCase& c, std::ostream* out) { *out << c.name; }

// How far apart two colours are to the eye, roughly: the largest difference
// of one primary.
int Contrast(COLORREF a, COLORREF b)
{
    const int red = std::abs(GetRValue(a) - GetRValue(b));
    const int green = std::abs(GetGValue(a) - GetGValue(b));
    const int blue = std::abs(GetBValue(a) - GetBValue(b));
    // The largest difference, not the sum: white against RGB(255, 155, 200) gives 100, from green.
    return std::max(red, std::max(green, blue));
}

}  // namespace

class CursorKeys : public MazeInputTest, public ::testing::WithParamInterface<CursorCase> {};

TEST_P(CursorKeys, MoveTheCursorAndStopAtTheEdges)
{
    RunVexo([&] {
        TMyMDIChild* window = Active();
        // Inside the lambda a failed ASSERT leaves only the lambda, which is enough to keep the
        // null window from being used below.
        ASSERT_NE(window, nullptr);
        EXPECT_FALSE(window->Cursor().IsShown());
        Keys(window, GetParam().keys);
        EXPECT_TRUE(window->Cursor().IsShown());
        EXPECT_EQ(window->Cursor().Row(), GetParam().row);
        EXPECT_EQ(window->Cursor().Column(), GetParam().column);
        EXPECT_EQ(Rows(window->maz), BuiltIn()) << "moving toggles nothing";
    });
}

// The cases that run past an edge press one key more than the maze has room for: from row 1 the
// first Up reaches row 0 and the next two must stay there. The names become parts of test names,
// so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Keys, CursorKeys,
    ::testing::Values(CursorCase{"right_and_down", {{HostKey::Right, None}, {HostKey::Down, None}}, 2, 2},
                      CursorCase{"up_past_the_top", {{HostKey::Up, None}, {HostKey::Up, None}, {HostKey::Up, None}},
                                 0, 1},
                      CursorCase{"left_past_the_edge", {{HostKey::Left, None}, {HostKey::Left, None}}, 1, 0},
                      CursorCase{"end_of_the_row", {{HostKey::End, None}, {HostKey::Right, None}}, 1, 9},
                      CursorCase{"home_of_the_row", {{HostKey::Down, None}, {HostKey::Home, None}}, 2, 0},
                      CursorCase{"control_end_bottom_right", {{HostKey::End, Control}, {HostKey::Down, None}}, 9, 9},
                      CursorCase{"control_home_top_left", {{HostKey::End, Control}, {HostKey::Home, Control}}, 0, 0}),
    [](const ::testing::TestParamInfo<CursorCase>& info) { return std::string(info.param.name); });

TEST_F(MazeInputTest, SpaceTogglesTheBlockUnderTheCursorAsAClickDoes)
{
    RunVexo([&] {
        TMyMDIChild* window = Active();
        Key(window, HostKey::Space);
        Key(window, HostKey::Right);
        Key(window, HostKey::Down);
        Key(window, HostKey::Space);
        // Two blocks differ from the built-in maze: (1, 1) became a wall, and (2, 2), reached by
        // Right and Down, became open.
        EXPECT_EQ(Rows(window->maz), (std::vector<std::string>{
                                         "1011111111", "1110000001", "1000111011", "1000100001", "1110101101",
                                         "1010100101", "1011110111", "1000010001", "1011000101", "1111011111"}));
        Key(window, HostKey::Space);
        Key(window, HostKey::Up);
        Key(window, HostKey::Left);
        Key(window, HostKey::Space);
        EXPECT_EQ(Rows(window->maz), BuiltIn());
    });
}

TEST_F(MazeInputTest, ShiftArrowsToggleEachBlockEnteredAndGoingBackTogglesAgain)
{
    RunVexo([&] {
        TMyMDIChild* window = Active();
        Key(window, HostKey::Down);  // row 2, column 1
        // A stroke toggles the blocks it enters, not the one it starts from, so Space handles
        // column 1. Row 2 goes from 1010111011 to 1110111011, and the three Shift+Right keys then
        // flip columns 2, 3 and 4.
        Key(window, HostKey::Space);
        Keys(window, {{HostKey::Right, Shift}, {HostKey::Right, Shift}, {HostKey::Right, Shift}});
        EXPECT_EQ(Rows(window->maz)[2], "1101011011") << "four blocks in a row";
        // Going back enters columns 3 and 2 again and flips them back; column 4, which is left,
        // keeps its change.
        Keys(window, {{HostKey::Left, Shift}, {HostKey::Left, Shift}});
        ReleaseShift(window);
        EXPECT_EQ(Rows(window->maz)[2], "1110011011");
        EXPECT_EQ(window->Cursor().Column(), 2);
        Keys(window, {{HostKey::Left, Shift}, {HostKey::Left, Shift}, {HostKey::Left, Shift}});
        EXPECT_EQ(Rows(window->maz)[2], "0010011011") << "at the edge a further key toggles nothing";
    });
}

TEST_F(MazeInputTest, EnterGrowsTheMazeAsARightClickDoes)
{
    RunVexo([&] {
        TMyMDIChild* window = Active();
        Key(window, HostKey::Return);
        std::vector<std::string> once = BuiltIn();
        // These are the open blocks with walls on three sides: (1, 8) is open only towards column
        // 7. The first pair names its type so that the list's element type can be deduced.
        for (auto [i, j] : {std::pair{1, 8}, {5, 1}, {5, 3}, {5, 8}, {8, 1}, {8, 8}})
            once[i][j] = '1';
        EXPECT_EQ(Rows(window->maz), once);

        // Growing again from the grown maze could add more walls, so the right click has to start
        // from the built-in maze as Enter did.
        Choose(CM_MENURESTORE);
        Pump();
        Click(window, 0, 0, MouseButton::Right);
        EXPECT_EQ(Rows(window->maz), once);
    });
}

TEST_F(MazeInputTest, ClickMovesTheCursorToTheClickedBlock)
{
    RunVexo([&] {
        TMyMDIChild* window = Active();
        Click(window, 4, 6);
        EXPECT_EQ(window->Cursor().Row(), 4);
        EXPECT_EQ(window->Cursor().Column(), 6);
        EXPECT_FALSE(window->Cursor().IsShown()) << "only the keyboard shows it";
        Key(window, HostKey::Space);
        EXPECT_EQ(Rows(window->maz), BuiltIn()) << "the click and the Space toggled the same block";
    });
}

// Block (1, 1) of the built-in maze is open, (0, 0) a wall; the focus
// rectangle runs one pixel inside each block's outline.
TEST_F(MazeInputTest, FocusRectangleStandsOutOnOpenAndWallBlocksAndLeavesNoTrace)
{
    RunVexo([&] {
        TMyMDIChild* window = Active();
        Pump();
        // Taken while the cursor is still hidden, so these are the blocks without a focus
        // rectangle.
        const std::vector<COLORREF> openBlock = BlockPixels(window, 1, 1);
        const std::vector<COLORREF> wallBlock = BlockPixels(window, 0, 0);
        const COLORREF white = Pixel(window, 30, 30);
        const COLORREF wall = Pixel(window, 10, 10);

        Key(window, HostKey::Right);
        Key(window, HostKey::Left);  // shown on (1, 1)
        // Blocks are 20 pixels wide, so (1, 1) covers 20 to 39 each way: the outline's place is at
        // 20 and 39, the rectangle at 21 and 38.
        EXPECT_GE(Contrast(Pixel(window, 21, 30), white), 100) << "left side of the rectangle";
        EXPECT_GE(Contrast(Pixel(window, 30, 38), white), 100) << "bottom side";
        EXPECT_EQ(Pixel(window, 20, 30), RGB(255, 255, 255)) << "the outline's place stays";
        EXPECT_EQ(Pixel(window, 30, 30), white) << "the inside stays";

        Key(window, HostKey::Home, Control);  // on to the wall (0, 0)
        EXPECT_EQ(BlockPixels(window, 1, 1), openBlock) << "moving away leaves the block as it was";
        EXPECT_GE(Contrast(Pixel(window, 1, 10), wall), 100);
        EXPECT_GE(Contrast(Pixel(window, 10, 18), wall), 100);
        EXPECT_EQ(Pixel(window, 10, 10), wall);

        Key(window, HostKey::Right);
        EXPECT_EQ(BlockPixels(window, 0, 0), wallBlock);
    });
}

TEST_F(MazeInputTest, FocusRectangleSurvivesARepaintAndATogglingOfItsBlock)
{
    RunVexo([&] {
        TMyMDIChild* window = Active();
        Key(window, HostKey::Right);  // (1, 2), a wall
        const std::vector<COLORREF> shown = BlockPixels(window, 1, 2);
        InvalidateRect(window->HWindow, nullptr, TRUE);
        Pump();
        EXPECT_EQ(BlockPixels(window, 1, 2), shown);
        // Two toggles, so that the block is a wall again and its pixels can be compared with the
        // first picture.
        Key(window, HostKey::Space);
        Key(window, HostKey::Space);
        EXPECT_EQ(BlockPixels(window, 1, 2), shown);
        Key(window, HostKey::Return);  // growth paints around it
        Key(window, HostKey::Down);
        Key(window, HostKey::Up);
        EXPECT_EQ(BlockPixels(window, 1, 2), shown);
    });
}
