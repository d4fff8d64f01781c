// The frame's menu bar and the Window commands.
#include "framework_fixture.h"

#include "platform/qt/template_dialog.h"
#include "resources/dialog_ids.h"
#include "resources/resources.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScreen>
#include <QMenuBar>
#include <QStyle>
#include <QMainWindow>
#include <QKeySequence>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include <string>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// A separator becomes "-", so a test can compare a whole popup, its grouping included, with one
// list of strings.
QStringList Captions(QMenu* menu)
{
    QStringList captions;
    for (QAction* action : menu->actions())
        captions << (action->isSeparator() ? QString("-") : action->text());
    return captions;
}

// The popups of a menu bar, by caption, left to right.
QStringList Captions(QMenuBar* bar)
{
    QStringList captions;
    for (QAction* action : bar->actions()) {
        if (action->menu() != nullptr)
            captions << action->text();
    }
    return captions;
}

QAction* PopupAction(QMenuBar* bar, const QString& caption)
{
    // An action without a popup is passed over even when its caption matches.
    for (QAction* action : bar->actions()) {
        if (action->menu() != nullptr && action->text() == caption)
            return action;
    }
    return nullptr;
}

// At most this many pixels lie between Help and whatever ends the bar on
// the right: its edge, or a maximised child's buttons.
constexpr int kRightEndGap = 16;

// Help is shown in the frame's own menu bar, right of Window with space
// between, and nothing but a maximised child's buttons lies beyond it.
void ExpectHelpAtTheRightEnd(QMainWindow* window, bool childButtonsShown, const char* state)
{
    // The same checks run several times in one test, and the trace tells which state a failure
    // belongs to.
    SCOPED_TRACE(state);
    QMenuBar* bar = window->menuBar();
    QAction* help = PopupAction(bar, "&Help");
    QAction* windows = PopupAction(bar, "&Window");
    // A failed ASSERT leaves this helper but not the test that called it, which goes on to its
    // next step.
    ASSERT_NE(help, nullptr) << "Help is not in the menu bar";
    ASSERT_NE(windows, nullptr);
    const QRect helpAt = bar->actionGeometry(help);
    EXPECT_TRUE(help->isVisible());
    EXPECT_FALSE(helpAt.isEmpty());
    EXPECT_TRUE(bar->rect().contains(helpAt)) << "Help at " << ::testing::PrintToString(helpAt);
    // The gap to Window must be wider than the gap allowed at the right end. Help placed directly
    // after Window therefore fails.
    EXPECT_GT(helpAt.left(), bar->actionGeometry(windows).right() + kRightEndGap);

    QWidget* corner = bar->cornerWidget(Qt::TopRightCorner);
    // The corner widget may exist while it is hidden, so both are checked before its place is
    // used.
    const bool cornerShown = corner != nullptr && corner->isVisible();
    EXPECT_EQ(cornerShown, childButtonsShown) << "the maximised child's buttons";
    // With the buttons shown the bar ends for Help at their left edge, otherwise at its own width.
    // In a bar 640 wide with no buttons, Help's right edge has to lie from 624 to 639.
    const int rightEnd = cornerShown ? corner->geometry().left() : bar->width();
    EXPECT_GE(rightEnd, helpAt.right());
    EXPECT_LE(rightEnd - helpAt.right(), kRightEndGap) << "Help at " << ::testing::PrintToString(helpAt);
}

// A frame that notes the Help popup's commands.
class HelpFrame : public TestFrame {
public:
    bool Respond(ResponseKind kind, UINT id, TMessage& msg) override
    {
        // These two are answered before TestFrame sees them, and true reports them as handled.
        // Other commands keep TestFrame's behaviour.
        if (kind == ResponseKind::Command && (id == 500 || id == 501)) {
            Log().push_back("frame: command " + std::to_string(id));
            return true;
        }
        return TestFrame::Respond(kind, id, msg);
    }
};

}  // namespace

TEST_F(FrameworkTest, MenuBarIsMadeFromTheResourceWithHelpAtTheRightEnd)
{
    MakeFrame();
    auto* window = qobject_cast<QMainWindow*>(FrameWidget());

    EXPECT_EQ(Captions(window->menuBar()), QStringList({"&File", "&Maze", "&Window", "&Help"}));
    ExpectHelpAtTheRightEnd(window, false, "no child");
    EXPECT_EQ(Captions(Popup("&File")), QStringList({"&New...", "&Open...", "&Save", "Save &As...", "-", "E&xit"}));
    EXPECT_EQ(Captions(Popup("&Help")), QStringList({"&Help", "&About..."}));
}

TEST_F(FrameworkTest, HelpStaysAtTheRightEndWhileChildrenAreMaximisedRestoredAndClosed)
{
    MakeFrame();
    auto* window = qobject_cast<QMainWindow*>(FrameWidget());
    TestChild* a = MakeChild("A");
    TestChild* b = MakeChild("B");
    ExpectHelpAtTheRightEnd(window, false, "two children");

    ShowWindow(b->HWindow, SW_SHOWMAXIMIZED);
    Pump();
    // The buttons expected next depend on this state, so a child that did not maximise stops the
    // test here.
    ASSERT_TRUE(SubWindowOf(b)->isMaximized());
    ExpectHelpAtTheRightEnd(window, true, "B maximised");

    // Here the sub-window is restored directly through Qt, whereas it was maximised through
    // ShowWindow, so the bar must follow changes that come by either way.
    SubWindowOf(b)->showNormal();
    Pump();
    ExpectHelpAtTheRightEnd(window, false, "B restored");

    SubWindowOf(a)->showMaximized();
    Pump();
    ExpectHelpAtTheRightEnd(window, true, "A maximised");

    SubWindowOf(a)->close();
    Pump();
    ASSERT_THAT(frame->ClientWnd->Children(), ElementsAre(b));
    // Whether B takes over the maximised state isn't fixed by this test. The buttons need only
    // agree with the state that B really has.
    ExpectHelpAtTheRightEnd(window, SubWindowOf(b)->isMaximized(), "A closed while maximised");

    SubWindowOf(b)->close();
    Pump();
    ASSERT_THAT(frame->ClientWnd->Children(), IsEmpty());
    ExpectHelpAtTheRightEnd(window, false, "all closed");
}

TEST_F(FrameworkTest, HelpOpensByAltHAndByMouseBesideAMaximisedChild)
{
    MakeFrame(new HelpFrame);
    auto* window = qobject_cast<QMainWindow*>(FrameWidget());
    window->activateWindow();
    // Alt+H reaches the menu bar only through an active window, so the keys wait for the
    // activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    SubWindowOf(MakeChild("A"))->showMaximized();
    Pump();
    QMenuBar* bar = window->menuBar();
    QMenu* help = Popup("&Help");
    ASSERT_NE(help, nullptr);
    // The lines expected at the end should come from the two Help commands alone.
    Log().clear();

    QTest::keyClick(window, Qt::Key_H, Qt::AltModifier);
    ASSERT_EQ(QApplication::activePopupWidget(), help) << "Alt+H opens Help";
    // A is the letter marked in "&About...", so this key chooses command 501.
    QTest::keyClick(help, Qt::Key_A);
    Pump();

    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(help->menuAction()).center());
    ASSERT_TRUE(help->isVisible()) << "a click on Help opens it";
    // Item 0 is "&Help", command 500. The mouse comes after the keyboard, so the log ends up as
    // 501, then 500.
    QTest::mouseClick(help, Qt::LeftButton, Qt::NoModifier, help->actionGeometry(help->actions().at(0)).center());
    Pump();

    EXPECT_THAT(Log(), ElementsAre("frame: command 501", "frame: command 500"));
    EXPECT_TRUE(SubWindowOf(frame->ClientWnd->ActiveChild())->isMaximized());
}

TEST_F(FrameworkTest, AltAloneSelectsTheMenuBarAndTheArrowsOpenItsPopups)
{
    // Fusion, the usual style on X11 desktops, leaves Alt alone unbound.
    const QString previousStyle = QApplication::style()->name();
    // Setting a style replaces the application's style object, so the old one is remembered by
    // name and not by pointer.
    QApplication::setStyle("Fusion");
    // The destructor puts the style back even when an ASSERT leaves the test early; otherwise
    // later tests would run in Fusion.
    struct RestoreStyle {
        QString name;
        ~RestoreStyle() { QApplication::setStyle(name); }
    } restore{previousStyle};
    MakeFrame();
    auto* window = qobject_cast<QMainWindow*>(FrameWidget());
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QMenuBar* bar = window->menuBar();
    // The offscreen platform binds Alt whatever the style says; on X11 the
    // style's answer decides.
    EXPECT_TRUE(bar->style()->styleHint(QStyle::SH_MenuBar_AltKeyNavigation, nullptr, bar));

    QTest::keyClick(window, Qt::Key_Alt);
    ASSERT_NE(bar->activeAction(), nullptr) << "Alt selects the menu bar";
    EXPECT_EQ(bar->activeAction()->text(), "&File");
    // File is selected but its popup is closed, so Right moves the selection to Maze and Down then
    // opens that popup.
    QTest::keyClick(bar, Qt::Key_Right);
    QTest::keyClick(bar, Qt::Key_Down);
    EXPECT_EQ(QApplication::activePopupWidget(), Popup("&Maze"));
}

TEST_F(FrameworkTest, WindowMenuListsTheChildrenBelowASeparatorAndChoosingOneActivatesIt)
{
    MakeFrame();
    QMenu* windowMenu = Popup("&Window");
    emit windowMenu->aboutToShow();
    // Without children there is no separator either, so the menu doesn't end in an empty section.
    EXPECT_EQ(Captions(windowMenu), QStringList({"&Tile", "&Cascade", "Arrange &Icons", "Close &All"}));

    TestChild* first = MakeChild("first.maz");
    // The & in this name must be doubled in the menu, or Qt would take it as the mark of a
    // shortcut letter and show "RD.maz".
    MakeChild("R&D.maz");
    // The list is made anew when the popup is about to show, so children made since the last time
    // need another signal.
    emit windowMenu->aboutToShow();
    EXPECT_EQ(Captions(windowMenu),
              QStringList({"&Tile", "&Cascade", "Arrange &Icons", "Close &All", "-", "&1 first.maz", "&2 R&&D.maz"}));

    // The second child was made last and is active, so choosing the first is a real change.
    MenuItem("&Window", "&1 first.maz")->trigger();
    Pump();
    EXPECT_EQ(frame->ClientWnd->ActiveChild(), first);
}

// The items of the list after the menu's own, with a "*" for a check mark.
QStringList ListedItems(QMenu* menu)
{
    QStringList items;
    const QList<QAction*> actions = menu->actions();
    // The menu's own four commands contain no separator, so the first one met is where the list of
    // children begins.
    bool below = false;
    for (QAction* action : actions) {
        if (action->isSeparator()) {
            below = true;
            continue;
        }
        // The active first child reads "*&1 first.maz", an inactive second one "&2 second.maz".
        if (below)
            items << (action->isChecked() ? "*" : "") + action->text();
    }
    return items;
}

TEST_F(FrameworkTest, WindowListNumbersTheChildrenInTheOrderMadeAndChecksTheActiveOne)
{
    MakeFrame();
    TestChild* first = MakeChild("first.maz");
    MakeChild("second.maz");
    MakeChild("third.maz");
    // Activating the first child separates the two orders: the check mark has to move while the
    // numbers stay as the children were made.
    MDIActivate(frame->ClientWnd->HWindow, first->HWindow);
    QMenu* windowMenu = Popup("&Window");
    emit windowMenu->aboutToShow();
    EXPECT_EQ(ListedItems(windowMenu), QStringList({"*&1 first.maz", "&2 second.maz", "&3 third.maz"}));

    MenuItem("&Window", "&3 third.maz")->trigger();
    Pump();
    emit windowMenu->aboutToShow();
    EXPECT_EQ(ListedItems(windowMenu), QStringList({"&1 first.maz", "&2 second.maz", "*&3 third.maz"}));
    // This covers the menu's own commands as well: an action may be checkable only while it is
    // checked.
    for (QAction* action : windowMenu->actions())
        EXPECT_EQ(action->isCheckable(), action->isChecked()) << "no empty box beside " << action->text().toStdString();
}

TEST_F(FrameworkTest, WindowListNamesNineChildrenTheActiveOneAmongThemThenMoreWindows)
{
    MakeFrame();
    for (const char* name : {"c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8", "c9", "c10"})
        MakeChild(name);
    TestChild* last = MakeChild("c11");
    QMenu* windowMenu = Popup("&Window");
    emit windowMenu->aboutToShow();
    // There is room for nine names. The active child is the eleventh, so it takes the ninth place
    // and pushes out c9; c9 and c10 are left to the dialog.
    EXPECT_EQ(ListedItems(windowMenu), QStringList({"&1 c1", "&2 c2", "&3 c3", "&4 c4", "&5 c5", "&6 c6", "&7 c7", "&8 c8",
                                                    "*&9 c11", "&More Windows..."}));

    // Index 1 is c2, which is among the first nine anyway. No place has to be given up, and c9 is
    // listed again.
    MDIActivate(frame->ClientWnd->HWindow, frame->ClientWnd->Children()[1]->HWindow);
    emit windowMenu->aboutToShow();
    EXPECT_EQ(ListedItems(windowMenu), QStringList({"&1 c1", "*&2 c2", "&3 c3", "&4 c4", "&5 c5", "&6 c6", "&7 c7", "&8 c8",
                                                    "&9 c9", "&More Windows..."}));
    // The ninth entry stood for c11 a moment ago. Choosing it now must activate c9, at index 8, so
    // the entry has to follow the renewed list.
    MenuItem("&Window", "&9 c9")->trigger();
    Pump();
    EXPECT_EQ(frame->ClientWnd->ActiveChild(), frame->ClientWnd->Children()[8]);
    EXPECT_NE(frame->ClientWnd->ActiveChild(), last);
}

// What the "More Windows..." dialog showed: its caption, its entries and the
// one selected as it came up.
struct ListDialogSeen {
    QString caption;
    QStringList entries;
    QString selected;
};

// Once the next modal dialog is up, notes it, selects the entry `choose`
// and presses `button`.
void AnswerNextListDialog(const QString& choose, const QString& button, ListDialogSeen* seen)
{
    auto* timer = new QTimer(testsupport::TestScope());
    // The captures are copies because the timer fires after this function has returned. `seen` is
    // copied as a pointer, so what it points to must live until the dialog has been answered.
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        QWidget* dialog = QApplication::activeModalWidget();
        auto* list = dialog ? dialog->findChild<QListWidget*>() : nullptr;
        // A modal window without a list is left alone, and the timer tries again at its next tick.
        if (list == nullptr)
            return;
        timer->stop();
        timer->deleteLater();
        seen->caption = dialog->windowTitle();
        for (int i = 0; i < list->count(); ++i)
            seen->entries << list->item(i)->text();
        // The selection is read before `choose` changes it, so it shows what the dialog itself
        // picked.
        seen->selected = list->currentItem() ? list->currentItem()->text() : QString();
        const QList<QListWidgetItem*> found = list->findItems(choose, Qt::MatchExactly);
        // If no entry matches, the dialog's own selection stays and the button is still pressed.
        if (!found.isEmpty())
            list->setCurrentItem(found.front());
        for (QPushButton* pushButton : dialog->findChildren<QPushButton*>()) {
            // The caption is compared with its & included, so callers pass "&OK" and not "OK".
            if (pushButton->text() == button)
                pushButton->click();
        }
    });
    timer->start(5);
}

// The parameter is true for OK and false for Cancel.
class MoreWindows : public FrameworkTest, public ::testing::WithParamInterface<bool> {};

TEST_P(MoreWindows, ListsEveryChildInTheOrderMadeAndOkActivatesTheOneChosen)
{
    const bool ok = GetParam();
    MakeFrame();
    QStringList names;
    // Eleven children are more than the menu names. With c11 active it lists c1 to c8 and c11, so
    // c10 can be reached only through the dialog.
    for (int i = 1; i <= 11; ++i) {
        names << QString("c%1").arg(i);
        MakeChild(names.back().toUtf8().constData());
    }
    TWindow* active = frame->ClientWnd->ActiveChild();
    ListDialogSeen seen;
    // The answer is set up before the dialog opens, since trigger() does not return until the
    // dialog has ended.
    AnswerNextListDialog("c10", ok ? "&OK" : "&Cancel", &seen);

    emit Popup("&Window")->aboutToShow();
    MenuItem("&Window", "&More Windows...")->trigger();
    Pump();

    EXPECT_EQ(seen.caption, "Select Window");
    EXPECT_EQ(seen.entries, names);
    EXPECT_EQ(seen.selected, "c11") << "the active child";
    // OK activates c10, at index 9. Cancel has to leave c11 active although c10 was selected in
    // the list by then.
    TWindow* expected = ok ? frame->ClientWnd->Children()[9] : active;
    EXPECT_EQ(frame->ClientWnd->ActiveChild(), expected);
}

INSTANTIATE_TEST_SUITE_P(Answers, MoreWindows, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Ok" : "Cancel"; });

// Two files of one long folder: a list that cut their names at the end
// would show two alike rows.
TEST_F(FrameworkTest, MoreWindowsCutsLongNamesInTheMiddleSoTwoFilesOfOneFolderDiffer)
{
    MakeFrame();
    const QString folder = "/home/maker/" + QString(120, 'f') + "/";
    // Ten children are enough to bring up "More Windows...". Their captions are alike up to the
    // digit near the end: "maze1.maz", "maze2.maz".
    for (int i = 1; i <= 10; ++i)
        MakeChild((folder + QString("maze%1.maz").arg(i)).toUtf8().constData());
    QImage first, second;
    QRect dialogAt, listAt;
    auto* timer = new QTimer(testsupport::TestScope());
    // The locals are captured by reference, which holds because trigger() below runs the dialog
    // while this test is still in its frame.
    QObject::connect(timer, &QTimer::timeout, timer, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        auto* list = dialog ? dialog->findChild<QListWidget*>() : nullptr;
        if (list == nullptr)
            return;
        timer->stop();
        timer->deleteLater();
        // A highlighted row would differ from a plain one by its colours, and the comparison would
        // pass without the names differing.
        list->clearSelection();
        // Cut to the viewport, the picture holds what a user can see and not a part of the row
        // that needs scrolling.
        const QRect row = list->visualItemRect(list->item(0)) & list->viewport()->rect();
        first = list->viewport()->grab(row).toImage();
        // The second row is taken one row height below the first, at the same size, so the two
        // pictures can differ only in what is drawn.
        second = list->viewport()->grab(row.translated(0, row.height())).toImage();
        dialogAt = dialog->frameGeometry();
        listAt = list->geometry();
        // Any button will do, as the pictures and places have been noted and the choice isn't
        // checked.
        dialog->findChild<QPushButton*>()->click();
    });
    timer->start(5);

    MenuItem("&Window", "&More Windows...")->trigger();
    Pump();

    // A null picture means that the dialog did not come up, and then the comparisons below would
    // say nothing.
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first.size(), second.size());
    EXPECT_NE(first, second) << "the names' ends are cut off";
    const QRect screen = FrameWidget()->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(dialogAt)) << ::testing::PrintToString(dialogAt);
    // On a screen 800 wide the list has to be wider than 600.
    EXPECT_GT(listAt.width(), screen.width() * 3 / 4) << "the list is as wide as the screen allows";
}

TEST_F(FrameworkTest, MoreWindowsKeepsItsWidthForShortNames)
{
    MakeFrame();
    for (int i = 1; i <= 10; ++i)
        MakeChild(QString("m%1.maz").arg(i).toUtf8().constData());
    ListDialogSeen seen;
    // Zero can't equal the template's width, so a dialog that did not come up fails the test.
    int listWidth = 0;
    auto* timer = new QTimer(testsupport::TestScope());
    QObject::connect(timer, &QTimer::timeout, timer, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        auto* list = dialog ? dialog->findChild<QListWidget*>() : nullptr;
        if (list == nullptr)
            return;
        timer->stop();
        timer->deleteLater();
        listWidth = list->width();
        // The call is queued so that the dialog closes after this handler has returned, not in the
        // middle of it.
        QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
    });
    timer->start(5);
    MenuItem("&Window", "&More Windows...")->trigger();
    Pump();
    // Dialog units depend on the dialog's font, so the expected width is worked out from the
    // template's font and not written as pixels. The list is 200 units wide, and short names must
    // leave it so.
    const QRect templateList = DialogUnitsToPixels(DialogBaseUnitsOf(DialogFontOf(*FindDialogResource(SD_MOREWINDOWS))),
                                                   6, 18, 200, 86);
    EXPECT_EQ(listWidth, templateList.width());
}

TEST_F(FrameworkTest, ChildrenFrontToBackBeginWithTheActiveOneThenAsTheyLie)
{
    MakeFrame();
    TestChild* a = MakeChild("A");
    TestChild* b = MakeChild("B");
    TestChild* c = MakeChild("C");
    MDIActivate(frame->ClientWnd->HWindow, a->HWindow);
    Pump();
    // A was made first and so lay at the back until it was activated. C, made after B, still lies
    // above it, which gives A, C, B.
    EXPECT_THAT(frame->ClientWnd->ChildrenFrontToBack(), ElementsAre(a, c, b));
    EXPECT_THAT(frame->ClientWnd->Children(), ElementsAre(a, b, c)) << "still in the order made";
}

TEST_F(FrameworkTest, WindowMenuCutsALongCaptionInTheMiddleAndStaysNarrowerThanTheScreen)
{
    MakeFrame();
    // Thousands of characters, many of two bytes, with the file's name last.
    const QString caption = "/home/maker/" + QString(1500, QChar(0x00E9)) + QString(1500, 'x') + "/kept-name.maz";
    // The caption goes in as UTF-8, where each é takes two bytes, so a cut made by bytes could
    // fall inside a character.
    MakeChild(caption.toUtf8().constData());
    QMenu* windowMenu = Popup("&Window");
    emit windowMenu->aboutToShow();

    const QString shown = Captions(windowMenu).last();
    // The limit counts the "&1 " in front of the name too.
    EXPECT_LE(shown.size(), 52) << shown.toStdString();
    // The start, the join and the end are checked separately: both ends of the caption survive,
    // and the dots stand where the é run meets the x run.
    EXPECT_TRUE(shown.contains("/home/maker/" + QString(5, QChar(0x00E9)))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QString(3, QChar(0x00E9)) + "..." + "xxx")) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith("xxx/kept-name.maz")) << shown.toStdString();
    // This character would appear if half of a two-byte é had been turned into text.
    EXPECT_FALSE(shown.contains(QChar::ReplacementCharacter));
    const QScreen* screen = FrameWidget()->screen();
    // On a screen 900 wide the menu has to stay below 600.
    EXPECT_LT(windowMenu->sizeHint().width(), screen->availableGeometry().width() * 2 / 3);
}

TEST_F(FrameworkTest, TileLaysTheChildrenSideBySideAndCascadeStaggersThem)
{
    MakeFrame();
    TestChild* a = MakeChild("A");
    TestChild* b = MakeChild("B");

    MenuItem("&Window", "&Tile")->trigger();
    Pump();
    EXPECT_FALSE(SubWindowOf(a)->geometry().intersects(SubWindowOf(b)->geometry()));

    MenuItem("&Window", "&Cascade")->trigger();
    Pump();
    const QRect ra = SubWindowOf(a)->geometry(), rb = SubWindowOf(b)->geometry();
    // Cascaded children overlap, with the later one lower and further right. After Tile, which
    // left no overlap, this shows that the command moved them.
    EXPECT_TRUE(ra.intersects(rb));
    EXPECT_GT(rb.top(), ra.top());
    EXPECT_GT(rb.left(), ra.left());
}

TEST_F(FrameworkTest, CascadeGivesEveryChildOneSizeAsLargeAsTheClientAllowsActiveOnTopAndLeavesIconsAlone)
{
    MakeFrame();
    TestChild* a = MakeChild("A");
    TestChild* icon = MakeChild("icon");
    TestChild* b = MakeChild("B");
    TestChild* c = MakeChild("C");
    ShowWindow(icon->HWindow, SW_SHOWMINIMIZED);
    ShowWindow(a->HWindow, SW_SHOWNORMAL);  // A is active now
    // Tiling first gives the open children other places and sizes, so Cascade can't pass by
    // leaving them as they were made.
    MenuItem("&Window", "&Tile")->trigger();
    Pump();
    // The place is noted after Tile, so a change seen later is the work of Cascade alone.
    const QRect iconBefore = SubWindowOf(icon)->geometry();

    MenuItem("&Window", "&Cascade")->trigger();
    Pump();

    // B and C in the order they were made, then the active A on top, which
    // ends at the bottom-right corner of the client area.
    auto* area = qobject_cast<QMdiArea*>(WidgetOfWindow(frame->ClientWnd->HWindow));
    const QRect client = area->viewport()->rect();
    const QRect rb = SubWindowOf(b)->geometry(), rc = SubWindowOf(c)->geometry(), ra = SubWindowOf(a)->geometry();
    for (const QRect& r : {rc, ra})
        EXPECT_EQ(r.size(), rb.size()) << "tiled " << ::testing::PrintToString(r);
    EXPECT_EQ(rb.topLeft(), QPoint(0, 0));
    const QPoint step = rc.topLeft() - rb.topLeft();
    EXPECT_GT(step.x(), 0);
    // The surface starts below the caption, so its y is the height that a step may use while the
    // caption behind stays readable.
    EXPECT_LE(step.y(), SurfaceOf(a)->y()) << "a caption's height";
    EXPECT_EQ(step.x(), step.y());
    EXPECT_EQ(ra.topLeft(), rc.topLeft() + step);
    // With B at (0, 0), C one step on and A two, the common size is the client area less two
    // steps. A client of 600x400 and a step of 20 give 560x360, and A runs from (40, 40) to the
    // corner.
    EXPECT_EQ(ra.bottomRight(), client.bottomRight());
    EXPECT_EQ(frame->ClientWnd->ActiveChild(), a);
    // StackingOrder lists from the bottom up, so the last one is on top.
    EXPECT_EQ(area->subWindowList(QMdiArea::StackingOrder).back(), SubWindowOf(a));
    EXPECT_EQ(SubWindowOf(icon)->geometry(), iconBefore);
    EXPECT_TRUE(SubWindowOf(icon)->isMinimized());
}

TEST_F(FrameworkTest, CascadeOfManyChildrenRunsAgainFromTheTopLeftRatherThanShrinkThem)
{
    MakeFrame();
    std::vector<TestChild*> children;
    // Thirty are too many for one diagonal at a usable size. They share a caption, as the test
    // tells them apart by pointer.
    for (int i = 0; i < 30; ++i)
        children.push_back(MakeChild("many"));

    MenuItem("&Window", "&Cascade")->trigger();
    Pump();

    const QRect client = qobject_cast<QMdiArea*>(WidgetOfWindow(frame->ClientWnd->HWindow))->viewport()->rect();
    const QRect first = SubWindowOf(children.front())->geometry();
    EXPECT_EQ(first.topLeft(), QPoint(0, 0));
    // A cascade that made room by shrinking the children would fall below these bounds.
    EXPECT_GE(first.width(), 200);
    EXPECT_GE(first.height(), 150);
    int runs = 0;
    for (TestChild* child : children) {
        const QRect r = SubWindowOf(child)->geometry();
        EXPECT_EQ(r.size(), first.size());
        EXPECT_TRUE(client.contains(r)) << ::testing::PrintToString(r);
        // The first child is at (0, 0) and counts as one run, so a total above 1 means that the
        // cascade began again.
        runs += r.topLeft() == QPoint(0, 0) ? 1 : 0;
    }
    EXPECT_GT(runs, 1);
}

TEST_F(FrameworkTest, ArrangeIconsLinesUpMinimisedChildrenAlongTheBottom)
{
    MakeFrame();
    TestChild* a = MakeChild("A");
    TestChild* b = MakeChild("B");
    TestChild* open = MakeChild("open");
    ShowWindow(a->HWindow, SW_SHOWMINIMIZED);
    ShowWindow(b->HWindow, SW_SHOWMINIMIZED);
    // Both icons are moved off the bottom edge and out of order, A to the right of B, so the
    // places checked below must come from the command.
    SubWindowOf(a)->move(100, 40);
    SubWindowOf(b)->move(30, 90);
    const QRect openBefore = SubWindowOf(open)->geometry();

    MenuItem("&Window", "Arrange &Icons")->trigger();
    Pump();

    const int bottom = frame->ClientWnd ? qobject_cast<QMdiArea*>(WidgetOfWindow(frame->ClientWnd->HWindow))->viewport()->height() : 0;
    const QRect ra = SubWindowOf(a)->geometry(), rb = SubWindowOf(b)->geometry();
    EXPECT_EQ(ra.topLeft(), QPoint(0, bottom - ra.height()));
    // B starts where A ends, so the row has no gap and follows the order made, not the places the
    // icons had.
    EXPECT_EQ(rb.topLeft(), QPoint(ra.width(), bottom - rb.height()));
    EXPECT_EQ(SubWindowOf(open)->geometry(), openBefore);
}

TEST_F(FrameworkTest, CloseAllClosesEveryChildWhenAllMayClose)
{
    MakeFrame();
    MakeChild("A");
    MakeChild("B");
    // Lines written while the children were made would stand in front of those expected here.
    Log().clear();

    MenuItem("&Window", "Close &All")->trigger();
    Pump();

    // Both children are asked before either is deleted. If they were asked and closed in turn, a
    // late refusal would leave some already gone.
    EXPECT_THAT(Log(), ElementsAre("A: may close?", "B: may close?", "A: deleted", "B: deleted"));
    EXPECT_THAT(frame->ClientWnd->Children(), IsEmpty());
    EXPECT_EQ(frame->ClientWnd->ActiveChild(), nullptr);
}

TEST_F(FrameworkTest, CloseAllClosesNoneWhenAChildRefuses)
{
    MakeFrame();
    MakeChild("A", false);
    MakeChild("B");
    Log().clear();

    MenuItem("&Window", "Close &All")->trigger();
    Pump();

    // A's refusal ends the round: B isn't asked, and no "deleted" line follows.
    EXPECT_THAT(Log(), ElementsAre("A: may close?"));
    EXPECT_EQ(frame->ClientWnd->Children().size(), 2u);
}

TEST_F(FrameworkTest, CreateChildCommandMakesTheFramesNewChild)
{
    MakeFrame();

    // The command is posted, not sent, so the child exists only after Pump has dispatched it.
    PostMessage(frame->HWindow, WM_COMMAND, CM_CREATECHILD, 0);
    Pump();

    ASSERT_EQ(frame->ClientWnd->Children().size(), 1u);
    EXPECT_STREQ(frame->ClientWnd->ActiveChild()->Title, "made");
    // The caption must arrive both in the framework's window object and in the Qt window that
    // shows it.
    EXPECT_EQ(SubWindowOf(frame->ClientWnd->ActiveChild())->windowTitle(), "made");
}

TEST_F(FrameworkTest, NewChildrenCascadeFromTheTopLeftAndStayInsideTheClientArea)
{
    MakeFrame();
    const QRect client = qobject_cast<QMdiArea*>(WidgetOfWindow(frame->ClientWnd->HWindow))->viewport()->rect();
    TestChild* first = MakeChild("first");
    // Places are recorded as the children are made, so a later change to an earlier child would
    // not alter them.
    std::vector<QRect> placed{SubWindowOf(first)->geometry()};
    for (int i = 1; i < 12; ++i)
        placed.push_back(SubWindowOf(MakeChild("later"))->geometry());

    EXPECT_EQ(placed[0].topLeft(), QPoint(0, 0));
    // The first two children set the step, and the loop holds the later ones to it.
    const int step = placed[1].top() - placed[0].top();
    EXPECT_GT(step, 0);
    EXPECT_LE(step, SurfaceOf(first)->y()) << "about a caption's height";
    int wraps = 0;
    for (size_t i = 0; i < placed.size(); ++i) {
        EXPECT_TRUE(client.contains(placed[i])) << "child " << i << " leaves the client area";
        if (i == 0)
            continue;
        // The comparison includes the size. With a step of 20, a child at (40, 40) must be
        // followed by an equally large one at (60, 60).
        const QRect cascaded = placed[i - 1].translated(step, step);
        if (placed[i].topLeft() == QPoint(0, 0)) {
            ++wraps;
            // Going back to the corner is right only when one more step would have left the client
            // area.
            EXPECT_FALSE(client.contains(cascaded)) << "child " << i << " went back to the top-left too soon";
        } else {
            EXPECT_EQ(placed[i], cascaded) << "child " << i;
        }
    }
    // Twelve children must go back at least once, or the rule for starting again would not have
    // been tried.
    EXPECT_GE(wraps, 1);
}

// The menu tables are plain data, so this test needs neither the fixture nor a running window
// system.
TEST(MenuResource, MyMenuCarriesTheProgramsCommandsAndIsFoundWhateverTheCase)
{
    const MenuResource* menu = FindMenuResource("mymenu");
    ASSERT_NE(menu, nullptr);
    // Equal pointers show that both spellings find the same table and not a second one with the
    // same contents.
    EXPECT_EQ(FindMenuResource("MYMENU"), menu);
    EXPECT_EQ(FindMenuResource("OtherMenu"), nullptr);

    std::vector<std::string> items;
    for (int p = 0; p < menu->popupCount; ++p) {
        const MenuPopupResource& popup = menu->popups[p];
        for (int i = 0; i < popup.itemCount; ++i) {
            const MenuItemResource& item = popup.items[i];
            // Popup and item go into one line, such as "&File > &New... 100". An item without a
            // caption is a separator and gives "&File > -".
            items.push_back(std::string(popup.caption) + (popup.atRightEnd ? " (right) > " : " > ") +
                            (item.caption ? item.caption + (" " + std::to_string(item.command)) : "-"));
        }
    }
    EXPECT_THAT(items, ElementsAre("&File > &New... 100", "&File > &Open... 101", "&File > &Save 102",
                                   "&File > Save &As... 103", "&File > -", "&File > E&xit 109",
                                   "&Maze > &Iterations... 200", "&Maze > &Size... 203", "&Maze > &Restore 204",
                                   "&Maze > Ran&dom 205", "&Window > &Tile 24336", "&Window > &Cascade 24337",
                                   "&Window > Arrange &Icons 24335", "&Window > Close &All 24338",
                                   "&Help (right) > &Help 500", "&Help (right) > &About... 501"));
}

namespace {

// One size and one format for all the pictures, since images of unlike format or size would
// compare as different whatever they show.
QImage IconPicture(const QIcon& icon) { return icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32); }

}  // namespace

TEST_F(FrameworkTest, FrameAndChildrenShowTheStandardApplicationIconNotQtsLogo)
{
    MakeFrame();
    TestChild* child = MakeChild("A");
    const QImage qtLogo = IconPicture(QIcon(":/qt-project.org/qmessagebox/images/qtlogo-64.png"));
    // If Qt's resource were not found, the comparison with the logo below would pass for any icon.
    ASSERT_FALSE(qtLogo.isNull());

    const QImage shown = IconPicture(SubWindowOf(child)->windowIcon());

    EXPECT_FALSE(shown.isNull()) << "with no icon of its own, a child shows Qt's logo";
    EXPECT_NE(shown, qtLogo);
    // Frame and child are compared with each other, so both have to show the same icon and not
    // just something other than the logo.
    EXPECT_EQ(IconPicture(FrameWidget()->windowIcon()), shown);
}
