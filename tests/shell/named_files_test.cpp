// Files named on the command line: each opens in a maze window of its own as
// File > Open makes it, and the built-in maze window is then not made.
#include "shell_fixture.h"

#include "platform/host/command_line.h"


namespace {

const ProgramDescription Program = {"vexo", "", "", ""};

}  // namespace

// Runs the program as if started with file names. A test calls Name first, which hands the names
// to the command line parser, and then RunVexoWithNamedFiles, whose application opens them.
class NamedFiles : public ShellTest {
protected:
    void WriteFile(const std::string& name, const std::string& bytes)
    {
        ASSERT_TRUE(testsupport::WriteFile(Scratch(name), bytes));
    }

    // The command line `vexo NAME...`, started in the scratch directory.
    void Name(const std::vector<std::string>& names)
    {
        // The pointers refer to the strings in names, which stay unchanged during the call. The
        // first entry is the program's own name, as in any argv.
        std::vector<const char*> argv = {"vexo"};
        for (const std::string& name : names)
            argv.push_back(name.c_str());
        const std::string start = scratch.path();
        ASSERT_TRUE(ParseCommandLine(static_cast<int>(argv.size()), argv.data(), start.c_str(), Program).carryOn);
    }

    // The frame opens the named files from its message queue once the loop
    // runs. The body waits for that: it runs at the top of the loop, never
    // inside a message box about a file, with the queue drained.
    void RunVexoWithNamedFiles(const std::function<void()>& body)
    {
        static char noCommandLine[] = "";
        app = std::make_unique<TMyApp>("Vexo", nullptr, nullptr, noCommandLine, SW_SHOWNORMAL);
        // The function captures itself by reference so that it can queue itself again. It has to
        // live until Run returns, which it does as a local of this method.
        std::function<void()> attempt = [&] {
            // A message box runs a message loop of its own, so this can be called while one is up.
            // It then puts itself off instead of running the body inside the box.
            if (ModalUp()) {
                Soon(attempt);
                return;
            }
            MSG msg;
            // Draining the queue lets the frame open every named file before the body looks at the
            // windows.
            while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
                DispatchMessage(&msg);
            body();
            // An ASSERT that fails in the body leaves only the body, so the exit command still
            // comes and Run can return.
            Choose(CM_MENUEXIT);
        };
        Soon(attempt);
        app->Run();
        EXPECT_EQ(app->Status, 0);
    }

    // The parsed names outlive the call that set them, so they are cleared here; otherwise a later
    // test in the same process would start with these files.
    void TearDown() override
    {
        Name({});
        ShellTest::TearDown();
    }

    std::vector<std::string> Titles()
    {
        std::vector<std::string> titles;
        for (TMyMDIChild* child : Children())
            titles.emplace_back(child->Title);
        return titles;
    }
};

TEST_F(NamedFiles, OpenEachInItsWindowInOrderAndNoBuiltInMaze)
{
    WriteFile("a.maz", MazeFile(Bordered(12)));
    WriteFile("b b.maz", MazeFile(Bordered(15)));
    ASSERT_TRUE(std::filesystem::create_directory(Scratch("sub")));
    // The three forms are a relative name, a full path with a space in it, and a path through
    // "..". The first and last lead to the same file, which still gets two windows.
    Name({"a.maz", Scratch("b b.maz"), "sub/../a.maz"});
    RunVexoWithNamedFiles([&] {
        // A relative name is joined to the start directory, a full path stays as it is, and
        // "sub/.." is kept rather than folded away.
        const std::vector<std::string> titles = {Scratch("a.maz"), Scratch("b b.maz"),
                                                 scratch.path() + "/sub/../a.maz"};
        EXPECT_EQ(Titles(), titles);
        ASSERT_EQ(Children().size(), 3u);
        EXPECT_EQ(Rows(Children()[0]->maz), Bordered(12));
        EXPECT_EQ(Rows(Children()[1]->maz), Bordered(15));
        EXPECT_EQ(Rows(Children()[2]->maz), Bordered(12));
        EXPECT_STREQ(Children()[1]->maz.GetName(), Children()[1]->Title);
        EXPECT_EQ(Active(), Children()[2]);
        EXPECT_TRUE(driver.boxes.empty());
    });
}

TEST_F(NamedFiles, ANameThatDoesNotExistStartsABlankMazeSilently)
{
    Name({"new.maz"});
    RunVexoWithNamedFiles([&] {
        EXPECT_EQ(Titles(), std::vector<std::string>{Scratch("new.maz")});
        ASSERT_EQ(Children().size(), 1u);
        EXPECT_EQ(Rows(Active()->maz), Blank(10));
        EXPECT_TRUE(driver.boxes.empty());
    });
    // Checked after the program has ended, so neither opening the name nor leaving wrote a file.
    EXPECT_FALSE(std::filesystem::exists(Scratch("new.maz")));
}

TEST_F(NamedFiles, AMalformedFileGetsTheMessageFileOpenGivesAndTheNextFileStillOpens)
{
    WriteFile("broken.maz", "10\r\n1 0 1 x 1\r\n");
    WriteFile("good.maz", MazeFile(Bordered(10)));
    Name({"broken.maz", "good.maz"});
    // Answers are queued in the order they will be needed: the box for the broken file at the
    // start, the name typed into File Open, and the box that follows it.
    driver.AnswerBox();
    driver.Type("File Open", Scratch("broken.maz"));
    driver.AnswerBox();
    RunVexoWithNamedFiles([&] {
        EXPECT_EQ(Titles(), (std::vector<std::string>{Scratch("broken.maz"), Scratch("good.maz")}));
        Choose(CM_MENUOPEN);
        ASSERT_EQ(driver.boxes.size(), 2u);
        EXPECT_EQ(driver.boxes[0].caption, "Open - Error");
        EXPECT_TRUE(Contains(driver.boxes[0].text, "line 2")) << driver.boxes[0].text;
        EXPECT_EQ(driver.boxes[0].caption, driver.boxes[1].caption);
        EXPECT_EQ(driver.boxes[0].text, driver.boxes[1].text);
        // The broken file gets a window each time, so there are three: two from the command line
        // and one from File Open. The first and third must hold the same cells.
        ASSERT_EQ(Children().size(), 3u);
        EXPECT_EQ(Rows(Children()[0]->maz), Rows(Children()[2]->maz));
    });
}

TEST_F(NamedFiles, ANameTooLongToKeepIsRefusedWithAMessageAndNoWindow)
{
    // The name alone is MAX_PATH + 4 characters, so it is too long even before the directory is
    // put in front.
    const std::string longName = std::string(MAX_PATH, 'x') + ".maz";
    Name({longName});
    driver.AnswerBox();
    RunVexoWithNamedFiles([&] {
        // The refused name still counts as a named file: the built-in maze does not appear in its
        // place, and the frame stays empty.
        EXPECT_TRUE(Children().empty());
        ASSERT_EQ(driver.boxes.size(), 1u);
        EXPECT_EQ(driver.boxes[0].caption, "Open - Error");
        EXPECT_TRUE(EndsWith(driver.boxes[0].text, "is too long.")) << driver.boxes[0].text;
    });
}
