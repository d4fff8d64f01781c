// Maze files dropped on Vexo: each opens in a window of its own, as File >
// Open opens it, whether dropped on the frame or on a maze window.
#include "shell_fixture.h"

#include "platform/qt/widget_of_window.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWindow>

class DroppedFiles : public ShellTest {
protected:
    // Hides the helper of the same name, hence the qualified call inside. It returns nothing
    // because ASSERT_TRUE can only be used in a void function.
    void WriteFile(const std::string& name, const std::string& bytes)
    {
        ASSERT_TRUE(testsupport::WriteFile(Scratch(name), bytes));
    }

    // Drops the files named in the scratch directory at `widget`'s centre,
    // as the window system delivers a drop, then runs what it posted.
    void Drop(QWidget* widget, const std::vector<std::string>& names)
    {
        QList<QUrl> urls;
        for (const std::string& name : names)
            urls << QUrl::fromLocalFile(QString::fromStdString(Scratch(name)));
        // The events only borrow this object, so it has to last until both have been sent.
        QMimeData data;
        data.setUrls(urls);
        // The events go to the top-level window, and Qt finds the widget under the position. The
        // centre of the widget is therefore converted to the top-level window's coordinates.
        QWidget* top = widget->window();
        const QPoint at = top->mapFromGlobal(widget->mapToGlobal(widget->rect().center()));
        // Qt delivers a drop to the widget that accepted the drag as it entered, so the drop alone
        // would reach nobody.
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(top->windowHandle(), &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(top->windowHandle(), &drop);
        MSG msg;
        // The drop posts its work instead of doing it at once, so the queue is emptied before the
        // caller looks at the windows.
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessage(&msg);
    }

    std::vector<std::string> Titles()
    {
        std::vector<std::string> titles;
        for (TMyMDIChild* child : Children())
            titles.emplace_back(child->Title);
        return titles;
    }
};

TEST_F(DroppedFiles, EachOpensInAWindowOfItsOwnInTheOrderDropped)
{
    WriteFile("a.maz", MazeFile(Bordered(12)));
    // The sizes differ so that the contents show which file went into which window, and the drop
    // below reverses the order in which they were written.
    WriteFile("b b.maz", MazeFile(Bordered(15)));
    RunVexo([&] {
        Drop(WidgetOfWindow(Frame()->HWindow), {"b b.maz", "a.maz"});
        EXPECT_EQ(Titles(), (std::vector<std::string>{"oldmaze.maz", Scratch("b b.maz"), Scratch("a.maz")}));
        ASSERT_EQ(Children().size(), 3u);
        // Index 0 is the built-in maze that was already open, so the dropped files begin at 1.
        EXPECT_EQ(Rows(Children()[1]->maz), Bordered(15));
        EXPECT_EQ(Rows(Children()[2]->maz), Bordered(12));
        EXPECT_FALSE(Children()[1]->IsChanged());
        EXPECT_TRUE(driver.boxes.empty());
    });
}

TEST_F(DroppedFiles, OnAMazeWindowOpenNewWindowsAndLeaveThatOneAsItWas)
{
    WriteFile("a.maz", MazeFile(Bordered(12)));
    RunVexo([&] {
        TMyMDIChild* target = Active();
        Drop(WidgetOfWindow(target->HWindow), {"a.maz"});
        EXPECT_EQ(Titles(), (std::vector<std::string>{"oldmaze.maz", Scratch("a.maz")}));
        // The maze dropped on must still be the built-in one, as the file may not be loaded into
        // it.
        EXPECT_EQ(Rows(target->maz), BuiltIn());
    });
}

TEST_F(DroppedFiles, AMalformedFileGetsTheMessageFileOpenGivesAndAMissingOneABlankMaze)
{
    WriteFile("broken.maz", "10\r\n1 0 1 x 1\r\n");
    // One answer is enough, since the missing file must open without a message.
    driver.AnswerBox();
    RunVexo([&] {
        Drop(WidgetOfWindow(Frame()->HWindow), {"broken.maz", "gone.maz"});
        ASSERT_EQ(driver.boxes.size(), 1u);
        EXPECT_EQ(driver.boxes[0].caption, "Open - Error");
        EXPECT_TRUE(Contains(driver.boxes[0].text, "line 2")) << driver.boxes[0].text;
        // The malformed file still gets a window under its name and does not stop the next one
        // from opening.
        EXPECT_EQ(Titles(), (std::vector<std::string>{"oldmaze.maz", Scratch("broken.maz"), Scratch("gone.maz")}));
        EXPECT_EQ(Rows(Children()[2]->maz), Blank(10));
    });
}
