// The fixture's steps and helpers, whichever driver the test runs on.
#include "shell_fixture.h"

#include "framework/tmdiclient.h"

#include <QDir>

// ---- ModalDriver ----------------------------------------------------------------

void ModalDriver::Type(const QString& caption, const QString& text, QString* shown)
{
    Step step{Step::Act::Type, caption};
    step.text = text;
    // The pointer is kept until the step runs, so the caller's string must live that long.
    step.shown = shown;
    Expect(step);
}

void ModalDriver::Cancel(const QString& caption) { Expect(Step{Step::Act::Cancel, caption}); }

void ModalDriver::AnswerBox(QMessageBox::StandardButton button)
{
    // The empty caption is what marks a step as meant for a message box.
    Step step{Step::Act::AnswerBox, QString()};
    step.button = button;
    Expect(step);
}

void ModalDriver::PressInBox(Qt::Key key)
{
    Step step{Step::Act::PressInBox, QString()};
    step.key = key;
    Expect(step);
}

void ModalDriver::Act(const QString& caption, std::function<void(QWidget*)> act)
{
    Step step{Step::Act::Custom, caption};
    step.custom = std::move(act);
    Expect(step);
}

// ---- ShellTest ------------------------------------------------------------------

void ShellTest::SetUp()
{
    ASSERT_TRUE(scratch.isValid());
    previousDirectory = QDir::currentPath();
    // Done before the program starts, so that files it saves under a relative name land in the
    // scratch directory.
    QDir::setCurrent(scratch.path());
    StartHost();
}

void ShellTest::TearDown()
{
    testsupport::EndTestScope();
    // The application goes before the window system that its windows live in.
    app.reset();
    StopHost();
    QDir::setCurrent(previousDirectory);
    // Checked last, so that steps left over and windows that came up during the shutdown count
    // too.
    EXPECT_EQ(driver.pending(), 0) << "a dialog that the test expected never came up";
    EXPECT_TRUE(driver.unexpected.isEmpty()) << "unexpected: " << driver.unexpected.join(", ").toStdString();
}

void ShellTest::Choose(UINT command)
{
    // A zero lParam and a zero high word in wParam are how Windows marks a command from a menu.
    // The frame handles it inside DispatchMessage, so Choose returns only when the command is
    // done, dialogs included.
    const MSG msg{Frame()->HWindow, WM_COMMAND, static_cast<WPARAM>(command), 0, 0, {0, 0}};
    DispatchMessage(&msg);
}

TMyMDIFrame* ShellTest::Frame() { return static_cast<TMyMDIFrame*>(app->MainWindow); }

std::vector<TMyMDIChild*> ShellTest::Children()
{
    std::vector<TMyMDIChild*> children;
    // An entry is null if a window in the client area is not a maze window.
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
        // Turns a cell value into its digit, so 0 gives "0" and 1 gives "1".
        for (int16_t j = 0; j < maze.GetBlocks(); ++j)
            row += static_cast<char>('0' + cells.cell[i][j]);
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::string> ShellTest::Blank(int n)
{
    std::vector<std::string> rows(n, std::string(n, '1'));
    // All wall but for an opening at each end of the middle row: for n = 10, row 5 is
    // "0111111110".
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

QString ShellTest::Scratch(const QString& name) const { return QDir(scratch.path()).absoluteFilePath(name); }
