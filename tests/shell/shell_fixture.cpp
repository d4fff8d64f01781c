// The fixture's steps and helpers, whichever driver the test runs on.
#include "shell_fixture.h"

#include "framework/tmdiclient.h"

#include <fstream>
#include <sstream>

// ---- Texts and files ------------------------------------------------------------

std::vector<std::string> Split(const std::string& text, char separator)
{
    // One part is there from the start and each separator adds another, so "a,,b" split at ','
    // gives "a", "" and "b", and an empty text gives one empty part.
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == separator)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

std::string Joined(const std::vector<std::string>& texts, const std::string& separator)
{
    std::string joined;
    // The separator goes before each text but the first, so an empty list gives an empty string
    // and a single text comes back unchanged.
    for (size_t i = 0; i < texts.size(); ++i)
        joined += (i == 0 ? "" : separator) + texts[i];
    return joined;
}

std::string FileBytes(const std::string& path)
{
    // Binary mode keeps "\r\n" as it is in the file, so the result can be compared byte for byte
    // with MazeFile.
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return "(missing)";
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// ---- ModalDriver ----------------------------------------------------------------

void ModalDriver::Type(const std::string& caption, const std::string& text, std::string* shown)
{
    Step step{Step::Act::Type, caption};
    step.text = text;
    // Only the pointer is kept. It is written through when the dialog comes up, so the string must
    // still exist then.
    step.shown = shown;
    Expect(step);
}

void ModalDriver::Cancel(const std::string& caption) { Expect(Step{Step::Act::Cancel, caption}); }

void ModalDriver::AnswerBox(Answer button)
{
    // The empty caption is what marks a step as meant for a message box; both drivers match steps
    // on it.
    Step step{Step::Act::AnswerBox, std::string()};
    step.button = button;
    Expect(step);
}

void ModalDriver::PressInBox(int key)
{
    Step step{Step::Act::PressInBox, std::string()};
    step.key = key;
    Expect(step);
}

void ModalDriver::Act(const std::string& caption, std::function<void()> act)
{
    Step step{Step::Act::Custom, caption};
    step.custom = std::move(act);
    Expect(step);
}

// ---- ShellTest ------------------------------------------------------------------

void ShellTest::SetUp()
{
    ASSERT_TRUE(scratch.valid());
    // The old directory is kept for TearDown before the switch. From here on a relative name such
    // as "oldmaze.maz" lands in the scratch directory, where Scratch() finds it.
    previousDirectory = std::filesystem::current_path();
    std::filesystem::current_path(scratch.path());
    StartHost();
}

void ShellTest::TearDown()
{
    DropWhatWaits();
    // The application object is destroyed while the window system is still up, so its windows go
    // before StopHost ends the system they belong to.
    app.reset();
    StopHost();
    std::filesystem::current_path(previousDirectory);
    EXPECT_EQ(driver.pending(), 0) << "a dialog that the test expected never came up";
    EXPECT_TRUE(driver.unexpected.empty()) << "unexpected: " << Joined(driver.unexpected, ", ");
}

void ShellTest::Choose(UINT command)
{
    // DispatchMessage calls the window procedure directly, so the command, with any dialog it
    // opens, has been dealt with when Choose returns. Tests can therefore check results on the
    // next line.
    const MSG msg{Frame()->HWindow, WM_COMMAND, static_cast<WPARAM>(command), 0, 0, {0, 0}};
    DispatchMessage(&msg);
}

// RunVexo sets `app`, so this and the helpers built on it work only from then until TearDown
// resets it.
TMyMDIFrame* ShellTest::Frame() { return static_cast<TMyMDIFrame*>(app->MainWindow); }

std::vector<TMyMDIChild*> ShellTest::Children()
{
    std::vector<TMyMDIChild*> children;
    // A child of another type would appear here as null instead of being left out, so the size
    // counts all children of the client window.
    for (TWindow* child : Frame()->ClientWnd->Children())
        children.push_back(dynamic_cast<TMyMDIChild*>(child));
    return children;
}

TMyMDIChild* ShellTest::Active() { return dynamic_cast<TMyMDIChild*>(Frame()->ClientWnd->ActiveChild()); }

std::vector<std::string> ShellTest::Rows(Maze& maze)
{
    std::vector<std::string> rows;
    const MazeCells cells = maze.Cells();
    for (int16_t i = 0; i < maze.GetBlocks(); ++i) {
        std::string row;
        for (int16_t j = 0; j < maze.GetBlocks(); ++j)
            row += static_cast<char>('0' + cells.cell[i][j]);
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::string> ShellTest::Blank(int n)
{
    std::vector<std::string> rows(n, std::string(n, '1'));
    // Only the middle row is open, at both ends: for n = 10, row 5 becomes "0111111110" and the
    // other nine rows stay "1111111111".
    rows[n / 2][0] = rows[n / 2][n - 1] = '0';
    return rows;
}

const std::vector<std::string>& ShellTest::BuiltIn()
{
    static const std::vector<std::string> rows = {
        "1011111111", "1010000001", "1010111011", "1000100001", "1110101101",
        "1010100101", "1011110111", "1000010001", "1011000101", "1111011111",
    };
    return rows;
}

std::string ShellTest::Scratch(const std::string& name) const
{
    // The rest of the name is not normalised, so "./other.maz" and "other.maz" give two spellings
    // of one file.
    return StartsWith(name, "/") ? name : scratch.path() + "/" + name;
}
