// Every way of closing a changed maze asks "Save changes to NAME?", and
// nothing closes when the user cancels or a save fails: the close box, the
// keys and the frame's closing come through Qt's widgets.
#include "closing_fixture.h"

#include "platform/qt/widget_of_window.h"

#include <QMdiSubWindow>
#include <QtTest/QTest>

// ---- Every way of closing asks about a changed maze ------------------------------------

enum class ClosePath { CtrlF4, CloseBox, CloseAll, Exit, FrameClosed };

struct PathCase {
    const char* what;
    ClosePath path;
};

// googletest finds this by argument-dependent lookup and prints the case by its words in place of
// the raw bytes of the struct.
void PrintTo(const PathCase& c, std::ostream* out) { *out << c.what; }

// The body of each test runs once per path. Close() takes the path and Closed() judges it by what
// that path leaves behind, so the bodies need not know which path they run.
class EveryClosePath : public Closing, public ::testing::WithParamInterface<PathCase> {
protected:
    void Close(TMyMDIChild* child)
    {
        switch (GetParam().path) {
        case ClosePath::CtrlF4:
            QTest::keyClick(WidgetOfWindow(child->HWindow), Qt::Key_F4, Qt::ControlModifier);
            break;
        case ClosePath::CloseBox:
            // The maze's widget sits inside a QMdiSubWindow. Closing that outer window sends it
            // the close event its title bar's box would send, while closing the inner widget would
            // go round it.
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
        // This Pump() leaves WM_QUIT in the queue. Closed() looks for it there, so taking it here
        // would make the Exit and FrameClosed paths look as if they had failed.
        Pump();
    }

    // Whether the path went through: the window is gone, or the program ends.
    bool Closed(TMyMDIChild* child)
    {
        // Exit is judged by the quit message alone; the list of children is not consulted.
        if (GetParam().path == ClosePath::Exit)
            return QuitPosted();
        // The order matters: QuitPosted() pumps first, so the frame's handle is read after the
        // waiting messages have run.
        if (GetParam().path == ClosePath::FrameClosed)
            return QuitPosted() && Frame()->HWindow == nullptr;
        // The child may already be destroyed, so its pointer is only compared with those in the
        // list and not followed.
        const std::vector<TMyMDIChild*> open = Children();
        return std::find(open.begin(), open.end(), child) == open.end();
    }
};

TEST_P(EveryClosePath, ClosesAnUnchangedMazeWithoutAsking)
{
    RunVexo([&] {
        TMyMDIChild* child = Active();
        // Two toggles of one block cancel out. The maze must then count as unchanged, which a mere
        // "was clicked" flag would get wrong.
        Toggle(child, 2, 3);
        Toggle(child, 2, 3);
        Close(child);
        EXPECT_TRUE(Closed(child));
        EXPECT_TRUE(driver.boxes.empty());
    });
}

TEST_P(EveryClosePath, AsksAboutAChangedMazeAndNoClosesWithoutSaving)
{
    // The answer is set up before the path is taken, because the question comes up while Close()
    // is still running.
    driver.AnswerBox(QMessageBox::No);
    RunVexo([&] {
        TMyMDIChild* child = Active();
        Toggle(child, 2, 3);
        Close(child);
        // A failed ASSERT leaves only the lambda, not the test, so the checks after RunVexo still
        // run.
        ASSERT_EQ(driver.boxes.size(), 1u);
        EXPECT_EQ(driver.boxes[0].caption, "Vexo");
        EXPECT_EQ(driver.boxes[0].text, "Save changes to oldmaze.maz?");
        QStringList buttons = driver.boxes[0].buttons;
        // The order of a box's buttons depends on the platform's layout. Sorting removes that; '&'
        // sorts before 'C', hence "Cancel" comes last.
        buttons.sort();
        EXPECT_EQ(buttons, QStringList({"&No", "&Yes", "Cancel"}));
        EXPECT_TRUE(Closed(child));
    });
    EXPECT_FALSE(QFile::exists(Scratch("oldmaze.maz")));
}

TEST_P(EveryClosePath, CancelKeepsTheChangedMazeOpenAsItWas)
{
    driver.AnswerBox(QMessageBox::Cancel);
    RunVexo([&] {
        TMyMDIChild* child = Active();
        Toggle(child, 2, 3);
        // Taken after the toggle and before closing, so the later comparison shows that cancelling
        // neither reverts nor alters the edit.
        const std::vector<std::string> edited = Rows(child->maz);
        Close(child);
        ASSERT_EQ(driver.boxes.size(), 1u);
        EXPECT_FALSE(Closed(child));
        ASSERT_EQ(Children().size(), 1u);
        EXPECT_EQ(Rows(Active()->maz), edited);
        EXPECT_TRUE(Active()->IsChanged());
        EXPECT_NE(Frame()->HWindow, nullptr);
    });
    EXPECT_FALSE(QFile::exists(Scratch("oldmaze.maz")));
}

TEST_P(EveryClosePath, YesSavesUnderTheMazesNameThenCloses)
{
    driver.AnswerBox(QMessageBox::Yes);
    // Declared outside the lambda because the file is checked after RunVexo, when the window and
    // its maze are gone.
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
    driver.AnswerBox(QMessageBox::Yes);
    // Answers are used in the order given: Yes goes to the question, this one to the error box
    // that follows it.
    driver.AnswerBox();
    RunVexo([&] {
        TMyMDIChild* child = Active();
        // The name lies under /proc, where no ordinary folder can be made, so the save fails
        // whatever rights the tests run with.
        child->maz.SetName(Unwritable);
        child->TitleFromName();
        Toggle(child, 2, 3);
        Close(child);
        ASSERT_EQ(driver.boxes.size(), 2u);
        EXPECT_EQ(driver.boxes[0].text, QString("Save changes to %1?").arg(Unwritable));
        EXPECT_EQ(driver.boxes[1].caption, "Save - Error");
        // Only the beginning is compared, as the reason after the colon is the part that may vary.
        EXPECT_TRUE(driver.boxes[1].text.startsWith(QString("Could not save %1: ").arg(Unwritable)));
        EXPECT_FALSE(Closed(child));
        EXPECT_EQ(Children().size(), 1u);
        EXPECT_TRUE(Active()->IsChanged());
    });
}

// Without a name generator googletest numbers these 0 to 4; the words reach the report through
// PrintTo.
INSTANTIATE_TEST_SUITE_P(Paths, EveryClosePath,
                         ::testing::Values(PathCase{"Ctrl+F4", ClosePath::CtrlF4},
                                           PathCase{"the window's close box", ClosePath::CloseBox},
                                           PathCase{"Window > Close All", ClosePath::CloseAll},
                                           PathCase{"File > Exit", ClosePath::Exit},
                                           PathCase{"the frame closed from the desktop", ClosePath::FrameClosed}));

// ---- The question box's keys ---------------------------------------------------------

struct KeyCase {
    Qt::Key key;
    // Whether the window is gone afterwards. The box must appear and no file may be written in
    // either case.
    bool closes;
};

class QuestionKeys : public Closing, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(QuestionKeys, NClosesWithoutSavingEscCancels)
{
    // Here a key reaches the box itself instead of a ready answer, so the box's own handling of N
    // and Esc is what gets tested.
    driver.PressInBox(GetParam().key);
    RunVexo([&] {
        TMyMDIChild* child = Active();
        Toggle(child, 2, 3);
        child->CloseWindow();
        ASSERT_EQ(driver.boxes.size(), 1u);
        EXPECT_EQ(Children().empty(), GetParam().closes);
    });
    EXPECT_FALSE(QFile::exists(Scratch("oldmaze.maz")));
}

INSTANTIATE_TEST_SUITE_P(Keys, QuestionKeys, ::testing::Values(KeyCase{Qt::Key_N, true}, KeyCase{Qt::Key_Escape, false}));
