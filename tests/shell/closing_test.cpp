// Every way of closing a changed maze asks "Save changes to NAME?", and
// nothing closes when the user cancels or a save fails: the close box, the
// keys and the frame's closing come through Qt's widgets.
#include "closing_fixture.h"

#include "platform/qt/widget_of_window.h"

#include <QMdiSubWindow>
#include <QtTest/QTest>

#include <algorithm>

// ---- Every way of closing asks about a changed maze ------------------------------------

enum class ClosePath { CtrlF4, CloseBox, CloseAll, Exit, FrameClosed };

struct PathCase {
    const char* what;
    ClosePath path;
};

void PrintTo(const PathCase& c, std::ostream* out) { *out << c.what; }

// The tests below run once for each path. Close takes the path and Closed judges it by that path's
// own sign of success, so the test bodies need not know which one they are on.
class EveryClosePath : public Closing, public ::testing::WithParamInterface<PathCase> {
protected:
    void Close(TMyMDIChild* child)
    {
        switch (GetParam().path) {
        case ClosePath::CtrlF4:
            // The key goes to the maze's own widget and so travels through Qt's key handling,
            // where a direct call to CloseWindow would skip it.
            QTest::keyClick(WidgetOfWindow(child->HWindow), Qt::Key_F4, Qt::ControlModifier);
            break;
        case ClosePath::CloseBox:
            // The maze's widget must sit directly inside its QMdiSubWindow, or the cast gives
            // null. Closing the subwindow sends it the close event that its close box would.
            qobject_cast<QMdiSubWindow*>(WidgetOfWindow(child->HWindow)->parentWidget())->close();
            break;
        case ClosePath::CloseAll:
            Choose(CM_CLOSECHILDREN);
            break;
        case ClosePath::Exit:
            Choose(CM_MENUEXIT);
            break;
        case ClosePath::FrameClosed:
            WidgetOfWindow(Frame()->HWindow)->close();
            break;
        }
        // Runs what the path left waiting but keeps any quit message in the queue, where Closed
        // looks for it.
        Pump();
    }

    // Whether the path went through: the window is gone, or the program ends.
    bool Closed(TMyMDIChild* child)
    {
        // Exit is judged by the quit message alone, so a test that needs to know whether the
        // window is still there has to look at Children() itself.
        if (GetParam().path == ClosePath::Exit)
            return QuitPosted();
        // A quit message is not enough here: the frame's window must be gone too. QuitPosted comes
        // first because it pumps, and the handle is then read after all waiting work is done.
        if (GetParam().path == ClosePath::FrameClosed)
            return QuitPosted() && Frame()->HWindow == nullptr;
        // The pointer is only compared with those in the list and not followed, since the window
        // it pointed to may be gone by now.
        const std::vector<TMyMDIChild*> open = Children();
        return std::find(open.begin(), open.end(), child) == open.end();
    }
};

TEST_P(EveryClosePath, ClosesAnUnchangedMazeWithoutAsking)
{
    RunVexo([&] {
        TMyMDIChild* child = Active();
        // Two clicks on the same block bring the maze back to where it was, so it has been edited
        // and yet counts as unchanged.
        Toggle(child, 2, 3);
        Toggle(child, 2, 3);
        Close(child);
        EXPECT_TRUE(Closed(child));
        EXPECT_TRUE(driver.boxes.empty());
    });
}

TEST_P(EveryClosePath, AsksAboutAChangedMazeAndNoClosesWithoutSaving)
{
    // Set before the program runs, because the box opens inside Close and needs its answer there
    // and then.
    driver.AnswerBox(Answer::No);
    RunVexo([&] {
        TMyMDIChild* child = Active();
        Toggle(child, 2, 3);
        Close(child);
        // Guards the indexing below. A failed ASSERT leaves only the lambda, so the check on the
        // file after the run is still made.
        ASSERT_EQ(driver.boxes.size(), 1u);
        EXPECT_EQ(driver.boxes[0].caption, "Vexo");
        EXPECT_EQ(driver.boxes[0].text, "Save changes to oldmaze.maz?");
        // Sorted because the order of the buttons is not what is tested. The ampersand sorts
        // before the letters, which puts Cancel last.
        std::vector<std::string> buttons = driver.boxes[0].buttons;
        std::sort(buttons.begin(), buttons.end());
        EXPECT_EQ(buttons, std::vector<std::string>({"&No", "&Yes", "Cancel"}));
        EXPECT_TRUE(Closed(child));
    });
    EXPECT_FALSE(std::filesystem::exists(Scratch("oldmaze.maz")));
}

TEST_P(EveryClosePath, CancelKeepsTheChangedMazeOpenAsItWas)
{
    driver.AnswerBox(Answer::Cancel);
    RunVexo([&] {
        TMyMDIChild* child = Active();
        Toggle(child, 2, 3);
        const std::vector<std::string> edited = Rows(child->maz);
        Close(child);
        ASSERT_EQ(driver.boxes.size(), 1u);
        EXPECT_FALSE(Closed(child));
        // Closed does not look at the windows for Exit and FrameClosed, so the survival of the
        // maze is checked here for every path.
        ASSERT_EQ(Children().size(), 1u);
        EXPECT_EQ(Rows(Active()->maz), edited);
        EXPECT_TRUE(Active()->IsChanged());
        EXPECT_NE(Frame()->HWindow, nullptr);
    });
    EXPECT_FALSE(std::filesystem::exists(Scratch("oldmaze.maz")));
}

TEST_P(EveryClosePath, YesSavesUnderTheMazesNameThenCloses)
{
    driver.AnswerBox(Answer::Yes);
    // Kept outside the lambda, and filled before Close, because the file is compared after the
    // run, when the maze itself can no longer be asked.
    std::vector<std::string> edited;
    RunVexo([&] {
        TMyMDIChild* child = Active();
        Toggle(child, 2, 3);
        edited = Rows(child->maz);
        Close(child);
        EXPECT_TRUE(Closed(child));
    });
    EXPECT_EQ(FileBytes(Scratch("oldmaze.maz")), MazeFile(edited));
}

TEST_P(EveryClosePath, YesWithAFailingSaveShowsWhyAndClosesNothing)
{
    // Two boxes are expected: Yes answers the question, and the plain answer dismisses the error
    // that follows.
    driver.AnswerBox(Answer::Yes);
    driver.AnswerBox();
    RunVexo([&] {
        TMyMDIChild* child = Active();
        // The folder in this name does not exist and cannot be made under /proc, so the save fails
        // whatever rights the tests run with.
        child->maz.SetName(Unwritable);
        child->TitleFromName();
        Toggle(child, 2, 3);
        Close(child);
        ASSERT_EQ(driver.boxes.size(), 2u);
        EXPECT_EQ(driver.boxes[0].text, "Save changes to " + std::string(Unwritable) + "?");
        EXPECT_EQ(driver.boxes[1].caption, "Save - Error");
        // Only the start is compared, as the reason after the colon is left open.
        EXPECT_TRUE(StartsWith(driver.boxes[1].text, "Could not save " + std::string(Unwritable) + ": "));
        // A failed save has to act like Cancel: the window stays open and the maze still counts as
        // changed, so the edit is not lost.
        EXPECT_FALSE(Closed(child));
        EXPECT_EQ(Children().size(), 1u);
        EXPECT_TRUE(Active()->IsChanged());
    });
}

INSTANTIATE_TEST_SUITE_P(Paths, EveryClosePath,
                         ::testing::Values(PathCase{"Ctrl+F4", ClosePath::CtrlF4},
                                           PathCase{"the window's close box", ClosePath::CloseBox},
                                           PathCase{"Window > Close All", ClosePath::CloseAll},
                                           PathCase{"File > Exit", ClosePath::Exit},
                                           PathCase{"the frame closed from the desktop", ClosePath::FrameClosed}));

// ---- The question box's keys ---------------------------------------------------------

struct KeyCase {
    // Either a character, for a button's underlined letter, or a HostKey value.
    int key;
    bool closes;
};

class QuestionKeys : public Closing, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(QuestionKeys, NClosesWithoutSavingEscCancels)
{
    // Presses a real key in the box instead of choosing an answer, so that the link from the key
    // to the button is tested: N belongs to "&No", and Escape must act as Cancel.
    driver.PressInBox(GetParam().key);
    RunVexo([&] {
        TMyMDIChild* child = Active();
        Toggle(child, 2, 3);
        child->CloseWindow();
        ASSERT_EQ(driver.boxes.size(), 1u);
        EXPECT_EQ(Children().empty(), GetParam().closes);
    });
    EXPECT_FALSE(std::filesystem::exists(Scratch("oldmaze.maz")));
}

INSTANTIATE_TEST_SUITE_P(Keys, QuestionKeys, ::testing::Values(KeyCase{'N', true}, KeyCase{HostKey::Escape, false}));

// ---- Several windows: the one asked about is in front ----------------------------------------

class EachQuestion : public Closing, public ::testing::WithParamInterface<ClosePath> {};

// Here the order of the questions is left open. What must hold is that each question names the
// maze in front while it is shown.
TEST_P(EachQuestion, HasTheMazeItAsksAboutInFront)
{
    RunVexo([&] {
        Choose(CM_CLOSECHILDREN);
        TMyMDIChild* a = Open("a.maz");
        TMyMDIChild* b = Open("b.maz");
        TMyMDIChild* unchanged = Open("unchanged.maz");
        TMyMDIChild* c = Open("c.maz");
        for (TMyMDIChild* child : {a, b, c})
            Toggle(child, 4, 4);
        // Makes the start awkward on purpose: one changed maze is minimized and the unchanged one
        // is in front, so no question can be right just because its maze was already there.
        MDIActivate(Frame()->ClientWnd->HWindow, a->HWindow);
        ShowWindow(c->HWindow, SW_SHOWMINIMIZED);
        MDIActivate(Frame()->ClientWnd->HWindow, unchanged->HWindow);
        for (int i = 0; i < 3; ++i)
            driver.AnswerBox(Answer::No);
        if (GetParam() == ClosePath::FrameClosed)
            WidgetOfWindow(Frame()->HWindow)->close();
        else
            Choose(GetParam() == ClosePath::Exit ? CM_MENUEXIT : CM_CLOSECHILDREN);
        Pump();
        // The loop below would pass with no boxes at all, so the count of one for each changed
        // maze is checked first.
        ASSERT_EQ(driver.boxes.size(), 3u);
        for (const BoxSeen& box : driver.boxes)
            EXPECT_EQ("Save changes to " + box.front + "?", box.text);
    });
}

// Ctrl+F4 and the close box are left out because they close a single window, while these three go
// through all of them.
INSTANTIATE_TEST_SUITE_P(Paths, EachQuestion,
                         ::testing::Values(ClosePath::CloseAll, ClosePath::Exit, ClosePath::FrameClosed),
                         [](const ::testing::TestParamInfo<ClosePath>& info) {
                             switch (info.param) {
                             case ClosePath::CloseAll: return std::string("CloseAll");
                             case ClosePath::Exit: return std::string("Exit");
                             default: return std::string("FrameClosed");
                             }
                         });

// A name may hold a line break: the caption and the question keep to one
// line, and Yes saves under the real name.
TEST_F(Closing, QuestionAboutANameWithALineBreakKeepsToOneLineAndYesSavesUnderTheRealName)
{
    driver.AnswerBox(Answer::Yes);
    std::vector<std::string> edited;
    RunVexo([&] {
        TMyMDIChild* child = Active();
        child->maz.SetName(Scratch("two\nlines.maz").c_str());
        child->TitleFromName();
        // The return arrow stands for the line break wherever the name is shown, which keeps the
        // text to one line.
        const std::string shown = Scratch("two") + "\u21B5" + "lines.maz";
        // The title is read from the Qt subwindow, so the check covers what the user sees and not
        // just the name stored in the maze.
        const auto* frame = qobject_cast<QMdiSubWindow*>(WidgetOfWindow(child->HWindow)->parentWidget());
        EXPECT_EQ(frame->windowTitle().toStdString(), shown);
        Toggle(child, 2, 3);
        edited = Rows(child->maz);
        child->CloseWindow();
        ASSERT_EQ(driver.boxes.size(), 1u);
        EXPECT_EQ(driver.boxes[0].text, "Save changes to " + shown + "?");
    });
    // The file must be found under the name with its real line break, not under the one with the
    // arrow.
    EXPECT_EQ(FileBytes(Scratch("two\nlines.maz")), MazeFile(edited));
}
