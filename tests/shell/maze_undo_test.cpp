// Ctrl+Z and Ctrl+Shift+Z / Ctrl+Y in a maze window: one step for each
// change of the cells, each window its own history.
#include "maze_input_fixture.h"

#include <QFile>

#include <string>

namespace {

// Makes changes to a maze by mouse, keyboard and menu, then checks with Ctrl+Z, Ctrl+Shift+Z and
// Ctrl+Y that each counts as one step. One parameterised test takes every kind of change listed
// here through the same sequence of undo and redo. The others fix the limits of a history: where
// it starts, what does not enter it, what clears the redo side, and that windows do not share it.
// Cells are compared as whole snapshots, so a step that is only partly undone is noticed.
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
    // Reached only by a value outside the enumeration. The names end up in test names, where
    // GoogleTest does not accept a question mark.
    return "?";
}

void PrintTo(Step step, std::ostream* out) { *out << NameOf(step); }

}  // namespace

// Take turns a parameter into real input, so that all kinds of change can share one test body.
// Each case must alter the maze, and must be finished as input when Take returns.
class UndoOfOneStep : public MazeInputTest, public ::testing::WithParamInterface<Step> {
protected:
    void Take(TMyMDIChild* window, Step step)
    {
        switch (step) {
        case Step::Click: Click(window, 1, 1); break;
        // Five blocks in one press: a history that recorded each block would need several undos
        // and fail the test.
        case Step::Drag: Drag(window, {{1, 3}, {1, 4}, {1, 5}, {1, 6}, {2, 6}}); break;
        case Step::Space: Key(window, Qt::Key_Space); break;
        case Step::ShiftStroke:
            // The test's earlier click has put the cursor on (3, 3), so the stroke enters (3, 4),
            // (3, 5) and (4, 5). Releasing Shift completes it.
            Keys(window, {{Qt::Key_Right, Qt::ShiftModifier}, {Qt::Key_Right, Qt::ShiftModifier},
                          {Qt::Key_Down, Qt::ShiftModifier}});
            ReleaseShift(window);
            break;
        case Step::RightClick: Click(window, 5, 5, Qt::RightButton); break;
        case Step::Enter: Key(window, Qt::Key_Return); break;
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
        // Also gives Restore something to take back; on an untouched maze it would change nothing
        // and fail the check below.
        Click(window, 3, 3);  // an earlier step, which stays
        const std::vector<std::string> before = Rows(window->maz);
        Take(window, GetParam());
        // Read from the window rather than written out, since Random has no fixed result. Redo
        // must therefore bring back these very cells, not draw new ones.
        const std::vector<std::string> after = Rows(window->maz);
        ASSERT_NE(after, before);

        Key(window, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Rows(window->maz), before);
        Key(window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(Rows(window->maz), after);
        Key(window, Qt::Key_Z, Qt::ControlModifier);
        Key(window, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(Rows(window->maz), after);
        // Two undos, one for the step under test and one for the click on (3, 3), lead back to the
        // built-in maze.
        Key(window, Qt::Key_Z, Qt::ControlModifier);
        Key(window, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Rows(window->maz), BuiltIn());

        // Lets the window paint the undone maze first, so that the picture checked below has to
        // come from the redo.
        Pump();
        Key(window, Qt::Key_Y, Qt::ControlModifier);
        Key(window, Qt::Key_Y, Qt::ControlModifier);
        Pump();
        EXPECT_EQ(ShownRows(window), after) << "the window shows what redo brought back";
    });
}

INSTANTIATE_TEST_SUITE_P(Steps, UndoOfOneStep,
                         ::testing::Values(Step::Click, Step::Drag, Step::Space, Step::ShiftStroke, Step::RightClick,
                                           Step::Enter, Step::Random, Step::Restore),
                         [](const ::testing::TestParamInfo<Step>& info) { return std::string(NameOf(info.param)); });

// The snapshots are taken after each step, and undo must pass through them in reverse order, two,
// one and built-in.
TEST_F(MazeInputTest, TwoClicksAndARightClickAreThreeSteps)
{
    RunVexo([&] {
        TMyMDIChild* window = Active();
        Click(window, 1, 1);
        const auto one = Rows(window->maz);
        Click(window, 2, 3);
        const auto two = Rows(window->maz);
        Click(window, 5, 5, Qt::RightButton);
        const auto three = Rows(window->maz);

        Key(window, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Rows(window->maz), two);
        Key(window, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Rows(window->maz), one);
        Key(window, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Rows(window->maz), BuiltIn());
        // An undo with nothing left must not disturb the redo side either: three redos still lead
        // to the last snapshot.
        Key(window, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Rows(window->maz), BuiltIn()) << "nothing before the first step";
        Key(window, Qt::Key_Y, Qt::ControlModifier);
        Key(window, Qt::Key_Y, Qt::ControlModifier);
        Key(window, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(Rows(window->maz), three);
    });
}

// Undoing the click on (1, 1) leaves it to be redone until the click on (2, 3) discards it; Ctrl+Y
// then has no effect.
TEST_F(MazeInputTest, ANewStepAfterUndoLeavesNothingToRedo)
{
    RunVexo([&] {
        TMyMDIChild* window = Active();
        Click(window, 1, 1);
        Key(window, Qt::Key_Z, Qt::ControlModifier);
        Click(window, 2, 3);
        const auto edited = Rows(window->maz);
        Key(window, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(Rows(window->maz), edited);
    });
}

TEST_F(MazeInputTest, SettingsAndSavingAreNoSteps)
{
    RunVexo([&] {
        TMyMDIChild* window = Active();
        Click(window, 1, 1);
        // The answer is prepared before the command is chosen, because the dialog has to be
        // answered while the command is still running.
        driver.Type("Size", "10");
        Choose(CM_MENUSIZE);
        driver.Type("Steps", "5");
        Choose(CM_MENUSTEP);
        Choose(CM_MENUSAVE);
        Pump();
        Key(window, Qt::Key_Z, Qt::ControlModifier);
        // A single undo must reach the click past two settings and a save. The five steps set
        // above stay, as undo concerns the cells alone.
        EXPECT_EQ(Rows(window->maz), BuiltIn()) << "the click was the last step";
        EXPECT_EQ(window->maz.GetSize(), 10);
        EXPECT_EQ(window->maz.GetSteps(), 5);
        EXPECT_FALSE(window->History().CanUndo());
    });
}

TEST_F(MazeInputTest, AnOpenedFileIsTheStartOfItsWindowsHistory)
{
    {
        // The inner block ends the file's life before the application starts, so its contents are
        // flushed and closed when it is opened for reading. It holds the size, then ten rows of
        // ten zeros.
        QFile file(Scratch("saved.maz"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("10\r\n");
        for (int i = 0; i < 10; ++i)
            file.write("0 0 0 0 0 0 0 0 0 0 \r\n");
    }
    RunVexo([&] {
        Frame()->OpenMazeWindow(Scratch("saved.maz").toLocal8Bit().constData());
        Pump();
        TMyMDIChild* window = Active();
        const auto opened = Rows(window->maz);
        // Loading must not count as a step: an undo here would otherwise empty or replace the maze
        // just opened.
        Key(window, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Rows(window->maz), opened);
        Key(window, Qt::Key_Space);
        Key(window, Qt::Key_Z, Qt::ControlModifier);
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
        Key(second, Qt::Key_Space);
        Key(second, Qt::Key_Z, Qt::ControlModifier);
        // One undo more than the second window has steps; it must not reach over to the first
        // window's click.
        Key(second, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Rows(second->maz), secondBlank);
        EXPECT_EQ(Rows(first->maz), firstEdited);
        // Sent to the first window although the second was made last, since Key addresses the
        // window it is given.
        Key(first, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Rows(first->maz), BuiltIn());
    });
}
