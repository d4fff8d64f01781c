// Ctrl+Z and Ctrl+Shift+Z / Ctrl+Y in a maze window: one step for each
// change of the cells, each window its own history.
#include "maze_input_fixture.h"


#include <string>

namespace {

// Each value is one way of changing the cells. A new one needs a case in NameOf and in Take, and a
// place in the Values list below, or it is not tested.
enum class Step { Click, Drag, Space, ShiftStroke, RightClick, Enter, Random, Restore };

const char* NameOf(Step step)
{
    switch (step) {
    case Step::Click: return "click";
    case Step::Drag: return "drag";
    case Step::Space: return "space";
    case Step::ShiftStroke: return "shift_stroke";
    case Step::RightClick: return "right_click";
    case Step::Enter: return "enter";
    case Step::Random: return "random";
    case Step::Restore: return "restore";
    }
    // Reached only by a value outside the enum. The text could not serve as a test name, as
    // GoogleTest accepts just letters, digits and underscores there.
    return "?";
}

// GoogleTest finds this through the namespace of Step, so it must stay beside the enum. Failure
// messages then show "drag" rather than a bare value.
void PrintTo(Step step, std::ostream* out) { *out << NameOf(step); }

}  // namespace

class UndoOfOneStep : public MazeInputTest, public ::testing::WithParamInterface<Step> {
protected:
    // Makes exactly one undoable change, whatever number of mouse or key events it takes, and lets
    // the window settle before the caller reads the cells.
    void Take(TMyMDIChild* window, Step step)
    {
        switch (step) {
        case Step::Click: Click(window, 1, 1); break;
        // Five blocks are crossed with the button held, along row 1 and then down to (2, 6), yet
        // one undo must take them all back.
        case Step::Drag: Drag(window, {{1, 3}, {1, 4}, {1, 5}, {1, 6}, {2, 6}}); break;
        case Step::Space: Key(window, HostKey::Space); break;
        case Step::ShiftStroke:
            // Three arrows under a single hold of Shift make one step. Shift is let go here, so
            // the hold is over before the test presses Ctrl+Z.
            Keys(window, {{HostKey::Right, ShiftDown}, {HostKey::Right, ShiftDown},
                          {HostKey::Down, ShiftDown}});
            ReleaseShift(window);
            break;
        case Step::RightClick: Click(window, 5, 5, MouseButton::Right); break;
        case Step::Enter: Key(window, HostKey::Return); break;
        case Step::Random: Choose(CM_MENURAND); break;
        case Step::Restore: Choose(CM_MENURESTORE); break;
        }
        Pump();
    }
};

TEST_P(UndoOfOneStep, TakesTheWholeStepBackAndRedoBringsItBack)
{
    RunVexo([&] {
        TMyMDIChild* window = Active();
        Click(window, 3, 3);  // an earlier step, which stays
        const std::vector<std::string> before = Rows(window->maz);
        Take(window, GetParam());
        const std::vector<std::string> after = Rows(window->maz);
        // If the step changed nothing, the first undo below would take back the earlier click
        // instead, and the comparisons after it would prove nothing about this step.
        ASSERT_NE(after, before);

        Key(window, 'Z', ControlDown);
        EXPECT_EQ(Rows(window->maz), before);
        // Redo has two key combinations. Each is tried after an undo of its own, and both must
        // lead to the same cells.
        Key(window, 'Z', ControlDown | ShiftDown);
        EXPECT_EQ(Rows(window->maz), after);
        Key(window, 'Z', ControlDown);
        Key(window, 'Y', ControlDown);
        EXPECT_EQ(Rows(window->maz), after);
        // Two undos go back past the step and then past the click at (3, 3), which shows that the
        // two were kept apart.
        Key(window, 'Z', ControlDown);
        Key(window, 'Z', ControlDown);
        EXPECT_EQ(Rows(window->maz), BuiltIn());

        // The built-in maze is painted first, so the final check can pass only if redo has the
        // window painted again. Rows reads the cells, while ShownRows reads what is on the screen.
        Pump();
        Key(window, 'Y', ControlDown);
        Key(window, 'Y', ControlDown);
        Pump();
        EXPECT_EQ(ShownRows(window), after) << "the window shows what redo brought back";
    });
}

// The last argument turns each value into the end of its test's name, such as "click"; GoogleTest
// requires these names to be unique within the suite.
INSTANTIATE_TEST_SUITE_P(Steps, UndoOfOneStep,
                         ::testing::Values(Step::Click, Step::Drag, Step::Space, Step::ShiftStroke, Step::RightClick,
                                           Step::Enter, Step::Random, Step::Restore),
                         [](const ::testing::TestParamInfo<Step>& info) { return std::string(NameOf(info.param)); });

TEST_F(MazeInputTest, TwoClicksAndARightClickAreThreeSteps)
{
    RunVexo([&] {
        TMyMDIChild* window = Active();
        Click(window, 1, 1);
        const auto one = Rows(window->maz);
        Click(window, 2, 3);
        const auto two = Rows(window->maz);
        Click(window, 5, 5, MouseButton::Right);
        const auto three = Rows(window->maz);

        Key(window, 'Z', ControlDown);
        EXPECT_EQ(Rows(window->maz), two);
        Key(window, 'Z', ControlDown);
        EXPECT_EQ(Rows(window->maz), one);
        Key(window, 'Z', ControlDown);
        EXPECT_EQ(Rows(window->maz), BuiltIn());
        // A fourth undo finds an empty history and must leave the cells alone. The three redos
        // that follow show that it did not disturb the steps waiting to be redone.
        Key(window, 'Z', ControlDown);
        EXPECT_EQ(Rows(window->maz), BuiltIn()) << "nothing before the first step";
        Key(window, 'Y', ControlDown);
        Key(window, 'Y', ControlDown);
        Key(window, 'Y', ControlDown);
        EXPECT_EQ(Rows(window->maz), three);
    });
}

TEST_F(MazeInputTest, ANewStepAfterUndoLeavesNothingToRedo)
{
    RunVexo([&] {
        TMyMDIChild* window = Active();
        Click(window, 1, 1);
        Key(window, 'Z', ControlDown);
        // This step replaces the undone click at (1, 1). If that click were still waiting, Ctrl+Y
        // would change (1, 1) as well and the rows would differ from those just read.
        Click(window, 2, 3);
        const auto edited = Rows(window->maz);
        Key(window, 'Y', ControlDown);
        EXPECT_EQ(Rows(window->maz), edited);
    });
}

TEST_F(MazeInputTest, SettingsAndSavingAreNoSteps)
{
    RunVexo([&] {
        TMyMDIChild* window = Active();
        Click(window, 1, 1);
        // The answer for the "Size" box is set up before the command that brings the box up, as
        // the command does not wait for the test to type. The same goes for "Steps".
        driver.Type("Size", "10");
        Choose(CM_MENUSIZE);
        driver.Type("Steps", "5");
        Choose(CM_MENUSTEP);
        Choose(CM_MENUSAVE);
        Pump();
        // A single undo has to reach the click, past the two settings and the save. The settings
        // keep their values, 10 and 5, as undo covers the cells only.
        Key(window, 'Z', ControlDown);
        EXPECT_EQ(Rows(window->maz), BuiltIn()) << "the click was the last step";
        EXPECT_EQ(window->maz.GetSize(), 10);
        EXPECT_EQ(window->maz.GetSteps(), 5);
        EXPECT_FALSE(window->History().CanUndo());
    });
}

TEST_F(MazeInputTest, AnOpenedFileIsTheStartOfItsWindowsHistory)
{
    {
        // The file starts with the size, 10, followed by ten rows of ten zeros, each line ending
        // in CR LF.
        std::string bytes = "10\r\n";
        for (int i = 0; i < 10; ++i)
            bytes += "0 0 0 0 0 0 0 0 0 0 \r\n";
        ASSERT_TRUE(testsupport::WriteFile(Scratch("saved.maz"), bytes));
    }
    RunVexo([&] {
        Frame()->OpenMazeWindow(Scratch("saved.maz").c_str());
        Pump();
        TMyMDIChild* window = Active();
        const auto opened = Rows(window->maz);
        // Opening a file is no step, so this undo has nothing to take back. After Space, one undo
        // returns to the opened cells and leaves the history empty.
        Key(window, 'Z', ControlDown);
        EXPECT_EQ(Rows(window->maz), opened);
        Key(window, HostKey::Space);
        Key(window, 'Z', ControlDown);
        EXPECT_EQ(Rows(window->maz), opened);
        EXPECT_FALSE(window->History().CanUndo());
    });
}

TEST_F(MazeInputTest, EachWindowUndoesOnlyItsOwnSteps)
{
    RunVexo([&] {
        TMyMDIChild* first = Active();
        Click(first, 1, 1);
        const auto firstEdited = Rows(first->maz);
        Frame()->CreateChild();
        Pump();
        TMyMDIChild* second = Active();
        ASSERT_NE(second, first);
        const auto secondBlank = Rows(second->maz);
        Key(second, HostKey::Space);
        Key(second, 'Z', ControlDown);
        // The second undo finds nothing left in this window. With a shared history it would take
        // back the click in the first window, which the next checks rule out.
        Key(second, 'Z', ControlDown);
        EXPECT_EQ(Rows(second->maz), secondBlank);
        EXPECT_EQ(Rows(first->maz), firstEdited);
        // The first window still holds its own click, although another window has been edited and
        // undone since.
        Key(first, 'Z', ControlDown);
        EXPECT_EQ(Rows(first->maz), BuiltIn());
    });
}
