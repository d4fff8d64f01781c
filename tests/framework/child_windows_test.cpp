// MDI children as the desktop this program comes from has them: the child
// that becomes active when the active one goes, the system menu and its
// keyboard Move and Size, and names that keep to one readable line.
#include "framework_fixture.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

using ::testing::ElementsAre;

namespace {

// Close() carries out each of these. CloseBox closes the sub-window from the Qt side, CloseWindow
// goes through the child object, and Deleted skips both and destroys the object outright.
enum class Going { CtrlF4, CloseBox, CloseWindow, Deleted };

struct GoingCase {
    const char* what;
    Going how;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// GoingCase. Without it a failure would print the parameter as raw bytes.
void PrintTo(const GoingCase& c, std::ostream* out) { *out << c.what; }

// On both drivers, each closing as its user would.
class ActiveChildGoes : public OnBothDrivers<GoingCase> {
protected:
    // Dispatches what is waiting, the frame's keys first, as the
    // application's loop does.
    void PumpWithKeys()
    {
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // A message that PreProcessMsg claims is not dispatched as well, so a key the frame
            // acts on does not also arrive at the child as an ordinary key.
            if (!frame->PreProcessMsg(msg))
                DispatchMessage(&msg);
        }
    }

    void Close(TestChild* child)
    {
        switch (TheCase().how) {
        case Going::CtrlF4:
            PressCtrlF4(child);
            break;
        case Going::CloseBox:
            CloseBox(child);
            break;
        case Going::CloseWindow:
            child->CloseWindow();
            break;
        case Going::Deleted:
            delete child;
            break;
        }
        PumpWithKeys();
    }

    TWindow* Active() { return frame->ClientWnd->ActiveChild(); }
};

}  // namespace

TEST_P(ActiveChildGoes, TheOneActiveBeforeItBecomesActiveNotTheNextMade)
{
    MakeFrame();
    TestChild* one = MakeChild("1");
    TestChild* two = MakeChild("2");
    TestChild* three = MakeChild("3");
    TestChild* four = MakeChild("4");
    const HWND client = frame->ClientWnd->HWindow;
    // Activation runs 1, 3, 2, 4 while creation ran 1, 2, 3, 4. When 4 goes the answer must
    // therefore be 2, where the order of making would offer its neighbours 3 or 1.
    for (TestChild* child : {one, three, two, four}) {
        MDIActivate(client, child->HWindow);
        Pump();
    }

    Close(four);
    // From here the checks walk the activation history backwards: 4 gives way to 2, 2 to 3 and 3
    // to 1.
    EXPECT_EQ(Active(), two);
    Close(two);
    EXPECT_EQ(Active(), three);
    Close(three);
    EXPECT_EQ(Active(), one);
    // The closed children must also have left the client's own list, not just lost their turn at
    // being active.
    EXPECT_THAT(frame->ClientWnd->Children(), ElementsAre(one));
}

INSTANTIATE_TEST_SUITE_P(Ways, ActiveChildGoes,
                         ::testing::Combine(::testing::Values(Host::Qt, Host::Headless),
                                            ::testing::Values(GoingCase{"Ctrl+F4", Going::CtrlF4},
                                                              GoingCase{"the close box", Going::CloseBox},
                                                              GoingCase{"CloseWindow", Going::CloseWindow},
                                                              GoingCase{"its object deleted", Going::Deleted})), OnDriverName<ActiveChildGoes::ParamType>);

namespace {

class ChildrenOnBothDrivers : public OnBothDrivers<int> {};

}  // namespace

TEST_P(ChildrenOnBothDrivers, ChildThatIsNotActiveGoesAndTheActiveOneStays)
{
    MakeFrame();
    TestChild* one = MakeChild("1");
    TestChild* two = MakeChild("2");
    TestChild* three = MakeChild("3");
    MDIActivate(frame->ClientWnd->HWindow, one->HWindow);
    Pump();
    delete two;
    Pump();
    EXPECT_EQ(frame->ClientWnd->ActiveChild(), one);
    delete one;
    Pump();
    EXPECT_EQ(frame->ClientWnd->ActiveChild(), three);
}

INSTANTIATE_TEST_SUITE_P(Drivers, ChildrenOnBothDrivers,
                         ::testing::Combine(::testing::Values(Host::Qt, Host::Headless), ::testing::Values(0)), OnDriverName<ChildrenOnBothDrivers::ParamType>);

// ---- The system menu -------------------------------------------------------------

namespace {

// Turns a menu into plain strings so that one comparison covers order, greying and shortcuts: a
// separator becomes "-", a disabled item gets "(greyed) " in front, and a shortcut follows a tab,
// as in "&Close\tCtrl+F4". The mnemonic ampersands stay in.
QStringList ItemsOf(QMenu* menu)
{
    QStringList items;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator())
            items << "-";
        else
            items << (action->isEnabled() ? "" : "(greyed) ") + action->text() +
                         (action->shortcut().isEmpty() ? "" : "\t" + action->shortcut().toString());
    }
    return items;
}

QStringList SystemMenuOf(QMdiSubWindow* sub)
{
    // Emitting the signal by hand runs whatever brings the items up to date on opening, without
    // putting a popup on the screen.
    emit sub->systemMenu()->aboutToShow();
    return ItemsOf(sub->systemMenu());
}

// The whole text is compared, ampersand included, so "&Move" finds the item and "Move" does not.
// The result is null when nothing matches.
QAction* SystemMenuItem(QMdiSubWindow* sub, const QString& text)
{
    emit sub->systemMenu()->aboutToShow();
    for (QAction* action : sub->systemMenu()->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

}  // namespace

TEST_F(FrameworkTest, SystemMenuHasTheDesktopsItemsGreyedAsTheStateAsks)
{
    MakeFrame();
    TestChild* a = MakeChild("A");
    QMdiSubWindow* sub = SubWindowOf(a);

    // A child shown normally has nothing to restore, and with no second child there is nowhere for
    // Next to go.
    EXPECT_EQ(SystemMenuOf(sub), QStringList({"(greyed) &Restore", "&Move", "&Size", "Mi&nimize", "Ma&ximize", "-",
                                              "&Close\tCtrl+F4", "-", "(greyed) Nex&t\tCtrl+F6"}))
        << "one child, shown normally";

    // The second child is here only to make Next available in the two states that follow.
    MakeChild("B");
    sub->showMaximized();
    EXPECT_EQ(SystemMenuOf(sub), QStringList({"&Restore", "(greyed) &Move", "(greyed) &Size", "Mi&nimize",
                                              "(greyed) Ma&ximize", "-", "&Close\tCtrl+F4", "-", "Nex&t\tCtrl+F6"}))
        << "maximised";

    sub->showMinimized();
    // A minimised child can still be moved but not sized, whereas a maximised one can be neither.
    EXPECT_EQ(SystemMenuOf(sub), QStringList({"&Restore", "&Move", "(greyed) &Size", "(greyed) Mi&nimize",
                                              "Ma&ximize", "-", "&Close\tCtrl+F4", "-", "Nex&t\tCtrl+F6"}))
        << "minimised";
}

TEST_F(FrameworkTest, SystemMenuCommandsActOnTheChild)
{
    MakeFrame();
    TestChild* a = MakeChild("A");
    TestChild* b = MakeChild("B");
    QMdiSubWindow* sub = SubWindowOf(b);

    SystemMenuItem(sub, "Ma&ximize")->trigger();
    EXPECT_TRUE(sub->isMaximized());
    // Restore has to undo both states, so it is tried after Maximize here and again after Minimize
    // below.
    SystemMenuItem(sub, "&Restore")->trigger();
    EXPECT_FALSE(sub->isMaximized());
    SystemMenuItem(sub, "Mi&nimize")->trigger();
    EXPECT_TRUE(sub->isMinimized());
    SystemMenuItem(sub, "&Restore")->trigger();
    EXPECT_FALSE(sub->isMinimized());

    // B is active as the child made last, so with two children Next can only lead to A.
    SystemMenuItem(sub, "Nex&t")->trigger();
    EXPECT_EQ(frame->ClientWnd->ActiveChild(), a);

    // Clearing the log here leaves only what closing A adds to it.
    Log().clear();
    SystemMenuItem(SubWindowOf(a), "&Close")->trigger();
    Pump();
    EXPECT_THAT(Log(), ElementsAre("A: may close?", "A: deleted")) << "Close asks the window, as its close box does";
    EXPECT_EQ(frame->ClientWnd->ActiveChild(), b);
}

TEST_F(FrameworkTest, SystemMenuLetsGoOfItsWindowOnceClosedAndOpensAgain)
{
    MakeFrame();
    QMdiSubWindow* sub = SubWindowOf(MakeChild("A"));
    QMenu* menu = sub->systemMenu();
    // The second round shows that a menu which gave up its window can make a new one and open
    // again.
    for (int time = 1; time <= 2; ++time) {
        sub->showSystemMenu();
        ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); })) << "time " << time;
        EXPECT_EQ(QApplication::activePopupWidget(), menu) << "time " << time;
        menu->close();
        // A null windowHandle() means the popup's native window has been destroyed, not merely
        // hidden.
        EXPECT_TRUE(QTest::qWaitFor([menu] { return menu->windowHandle() == nullptr; }))
            << "time " << time << ": the closed menu kept its window and backing store";
    }
    // Opening and closing twice must neither lose items nor add them a second time.
    EXPECT_EQ(SystemMenuOf(sub), QStringList({"(greyed) &Restore", "&Move", "&Size", "Mi&nimize", "Ma&ximize", "-",
                                              "&Close\tCtrl+F4", "-", "(greyed) Nex&t\tCtrl+F6"}));
}

struct TrackingCase {
    const char* what;
    const char* item;
    std::vector<Qt::Key> keys;
    // An edge that moves left or up changes both the position and the size. QRect(-16, 0, 16, 0)
    // is the left edge pulled out by 16 with the right edge staying where it was.
    QRect change;  // to the child's geometry: moved by x, y; its edges by the rest
};

void PrintTo(const TrackingCase& c, std::ostream* out) { *out << c.what; }

class KeyboardMoveAndSize : public FrameworkTest, public ::testing::WithParamInterface<TrackingCase> {
protected:
    // Looks only for key-down messages meant for this window and leaves them queued, so asking
    // does not change what a later call finds.
    static bool KeyWaits(TWindow* window)
    {
        MSG msg;
        return PeekMessage(&msg, window->HWindow, WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE) != FALSE;
    }
};

TEST_P(KeyboardMoveAndSize, ArrowsMoveEnterKeepsEscPutsBackAndTheMazeHearsNoKey)
{
    const TrackingCase& c = GetParam();
    MakeFrame();
    TestChild* a = MakeChild("A");
    QMdiSubWindow* sub = SubWindowOf(a);
    sub->setGeometry(40, 40, 300, 200);
    const QRect before = sub->geometry();

    SystemMenuItem(sub, c.item)->trigger();
    for (Qt::Key key : c.keys)
        QTest::keyClick(SurfaceOf(a), key);
    // While Move or Size is on, the arrows, Enter and Esc belong to it, so none may have been
    // queued for the child.
    EXPECT_FALSE(KeyWaits(a)) << "a key reached the window";

    // For two Rights and a Down in Move, the change (16, 8, 0, 0) turns 40, 40, 300, 200 into 56,
    // 48, 300, 200.
    const QRect expected(before.left() + c.change.left(), before.top() + c.change.top(),
                         before.width() + c.change.width(), before.height() + c.change.height());
    EXPECT_EQ(sub->geometry(), expected);
    // One more arrow proves that Enter or Esc ended the mode: the geometry must stay as it is and
    // the key must now wait for the child.
    QTest::keyClick(SurfaceOf(a), Qt::Key_Left);
    EXPECT_EQ(sub->geometry(), expected);
    EXPECT_TRUE(KeyWaits(a)) << "the keys are the window's again";
    Pump();
}

// Each arrow is worth 8 pixels, and in Size the first arrow both picks the edge and moves it.
// Right, Right, Left gives 8 + 8 - 8 = 8 more width, and Up then Right adds 8 to the height and 8
// to the width while the top rises by 8. Esc must bring back the starting geometry, hence the zero
// changes.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyboardMoveAndSize,
    ::testing::Values(
        TrackingCase{"Move right twice and down, Enter", "&Move", {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Return}, QRect(16, 8, 0, 0)},
        TrackingCase{"Move, then Esc", "&Move", {Qt::Key_Right, Qt::Key_Up, Qt::Key_Escape}, QRect(0, 0, 0, 0)},
        TrackingCase{"Size: Right picks the right edge", "&Size", {Qt::Key_Right, Qt::Key_Right, Qt::Key_Left, Qt::Key_Return}, QRect(0, 0, 8, 0)},
        TrackingCase{"Size: Left picks the left edge", "&Size", {Qt::Key_Left, Qt::Key_Left, Qt::Key_Enter}, QRect(-16, 0, 16, 0)},
        TrackingCase{"Size: Up picks the top, then Right the right", "&Size", {Qt::Key_Up, Qt::Key_Right, Qt::Key_Return}, QRect(0, -8, 8, 8)},
        TrackingCase{"Size, then Esc", "&Size", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Escape}, QRect(0, 0, 0, 0)}));

// ---- Names on one line -------------------------------------------------------------

TEST_F(FrameworkTest, NameWithALineBreakShowsAReturnArrowInTheCaptionAndTheWindowMenu)
{
    MakeFrame();
    TestChild* a = MakeChild("two\nlines.maz");
    // U+21B5 is the return arrow that stands in for the line break.
    const QString shown = QString("two") + QChar(0x21B5) + "lines.maz";

    EXPECT_EQ(SubWindowOf(a)->windowTitle(), shown);
    EXPECT_STREQ(a->Title, "two\nlines.maz") << "the name itself stays";
    QMenu* windowMenu = Popup("&Window");
    // The signal is emitted by hand so that the window list is current before its last entry is
    // read.
    emit windowMenu->aboutToShow();
    EXPECT_EQ(windowMenu->actions().last()->text(), "&1 " + shown);

    a->SetCaption("tab\there");
    // Other control characters use caret notation: tab is code 9, and 64 + 9 is the letter I.
    EXPECT_EQ(SubWindowOf(a)->windowTitle(), "tab^Ihere");
}
