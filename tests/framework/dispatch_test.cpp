// Where messages and menu commands go.
#include "framework_fixture.h"

#include <QAction>
#include <QMdiSubWindow>
#include <QWindow>
#include <QtTest/QTest>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// One row of the routing table. `popup` and `item` are the menu path the user would take, and
// `command` is the number it should send. `answered` is the entire log expected afterwards, so an
// empty list means that nobody took the command.
struct CommandCase {
    const char* what;
    bool withChild;
    QString popup;
    QString item;
    UINT command;
    std::vector<std::string> answered;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// `CommandCase`. Without it a failure would print the struct as raw bytes.
void PrintTo(const CommandCase& c, std::ostream* out) { *out << c.what; }

class CommandRouting : public OnBothDrivers<CommandCase> {};
class DispatchOnBothDrivers : public OnBothDrivers<int> {};

}  // namespace

// The child answers 102 (File > Save) and 200 (Maze > Iterations...); the
// frame answers 100 (File > New...) and 102.
TEST_P(CommandRouting, MenuCommandGoesToTheActiveChildThenToTheFrame)
{
    const CommandCase& c = TheCase();
    MakeFrame();
    if (c.withChild)
        MakeChild("A");
    // Drops whatever making the windows logged, so that the comparison below sees the command
    // alone.
    Log().clear();

    ChooseMenuItem(c.popup, c.item, c.command);
    Pump();

    EXPECT_EQ(Log(), c.answered) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Commands, CommandRouting,
    ::testing::Combine(
        ::testing::Values(Host::Qt, Host::Headless),
        ::testing::Values(CommandCase{"both answer: the child wins", true, "&File", "&Save", 102, {"A: command 102"}},
                          CommandCase{"only the frame answers", true, "&File", "&New...", 100, {"frame: command 100"}},
                          CommandCase{"no child: the frame answers", false, "&File", "&Save", 102, {"frame: command 102"}},
                          CommandCase{"no child and only a child answers", false, "&Maze", "&Iterations...", 200, {}})),
    OnDriverName<CommandRouting::ParamType>);

// These tests need no data of their own. The single 0 only fills the case slot, so each test runs
// once per driver.
INSTANTIATE_TEST_SUITE_P(Drivers, DispatchOnBothDrivers,
                         ::testing::Combine(::testing::Values(Host::Qt, Host::Headless), ::testing::Values(0)), OnDriverName<DispatchOnBothDrivers::ParamType>);

TEST_P(DispatchOnBothDrivers, MenuCommandGoesToTheChildMadeActiveLast)
{
    MakeFrame();
    MakeChild("A");
    MakeChild("B");
    Log().clear();

    ChooseMenuItem("&File", "&Save", 102);
    Pump();

    EXPECT_THAT(Log(), ElementsAre("B: command 102"));
}

TEST_F(FrameworkTest, MouseButtonReachesTheWindowUnderThePointerWithClientCoordinates)
{
    MakeFrame();
    TestChild* child = MakeChild("A");
    TMessage seen{};
    child->onLButtonDown = [&](TestChild&, TMessage& msg) { seen = msg; };

    Press(SurfaceOf(child), QPoint(17, 42));
    Release(SurfaceOf(child), QPoint(17, 42));
    Pump();

    EXPECT_EQ(seen.Receiver, child->HWindow);
    EXPECT_EQ(seen.Message, WM_LBUTTONDOWN);
    // The two coordinates differ, so a handler that received x and y swapped would fail here.
    EXPECT_EQ(seen.LP.Lo, 17);
    EXPECT_EQ(seen.LP.Hi, 42);
}

TEST_F(FrameworkTest, SecondPressOfADoubleClickIsAButtonDownLikeTheFirst)
{
    MakeFrame();
    TestChild* child = MakeChild("A");
    QWidget* surface = SurfaceOf(child);
    Log().clear();

    // The double click goes to the top-level window, not to the widget, so the point (8, 8) is
    // mapped from the surface to the screen and from there into the window.
    QTest::mouseDClick(surface->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                       surface->window()->windowHandle()->mapFromGlobal(surface->mapToGlobal(QPoint(8, 8))));
    Pump();

    EXPECT_THAT(Log(), ElementsAre("A: button down", "A: button down"));
}

TEST_P(DispatchOnBothDrivers, ClosingAChildAsksItAndDeletesItsObject)
{
    MakeFrame();
    // With false as second argument the child answers no when asked whether it may close.
    TestChild* stays = MakeChild("stays", false);
    MakeChild("goes");
    Log().clear();

    CloseBox(stays);
    Pump();
    ASSERT_THAT(Log(), ElementsAre("stays: may close?"));
    EXPECT_NE(stays->HWindow, nullptr);

    Log().clear();
    // The last child is "goes", the one made last. There is no `Pump()` before the check, so the
    // object must be deleted by the time `CloseWindow()` returns.
    frame->ClientWnd->Children().back()->CloseWindow();
    EXPECT_THAT(Log(), ElementsAre("goes: may close?", "goes: deleted"));
    EXPECT_EQ(frame->ClientWnd->Children().size(), 1u);
}

TEST_F(FrameworkTest, SetCaptionCopiesTheTitleAndShowsIt)
{
    MakeFrame();
    TestChild* child = MakeChild("A");
    char name[] = "first.maz";

    child->SetCaption(name);
    // Changing the caller's buffer afterwards shows whether the child kept a copy or only the
    // pointer.
    name[0] = 'X';

    EXPECT_STREQ(child->Title, "first.maz");
    EXPECT_EQ(SubWindowOf(child)->windowTitle(), "first.maz");
    // Here source and destination are the same string. An implementation that freed the old title
    // before copying the new one would read freed memory.
    child->SetCaption(child->Title);
    EXPECT_STREQ(child->Title, "first.maz");
}
