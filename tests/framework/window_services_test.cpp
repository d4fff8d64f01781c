// The window manager's MDI and menu bar services, on windows made through
// them directly: menus other than the program's own, and what the list of
// open children answers for.
#include "framework_fixture.h"

#include "platform/windows/window_list.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QStyle>

#include <string>

namespace {

// The entry with a null caption is a separator: Captions shows it as "-" between "&New" and
// "E&xit". The commands 1 to 4 in these tables stay well below kFirstListed, so none can be taken
// for a listed child.
const MenuItemResource kFileItems[] = {{"&New", 1}, {nullptr, 0}, {"E&xit", 2}};
const MenuItemResource kWindowItems[] = {{"&Tile", 3}};
const MenuItemResource kHelpItems[] = {{"&About", 4}};

// A bar with nothing at the right end, and one whose first popup goes there.
const MenuPopupResource kLeftOnlyPopups[] = {{"&File", kFileItems, 3, false}, {"&Window", kWindowItems, 1, false}};
// Here the place in the resource and the place on the bar differ: "&Help" is popup 0 but is shown
// last, so the bar reads "&Window", separator, "&Help". The test of the window menu's place
// depends on this difference.
const MenuPopupResource kHelpFirstPopups[] = {{"&Help", kHelpItems, 1, true}, {"&Window", kWindowItems, 1, false}};
const MenuResource kLeftOnly = {"LeftOnly", kLeftOnlyPopups, 2};
const MenuResource kHelpFirst = {"HelpFirst", kHelpFirstPopups, 2};

// The child at place k of the list has command 700 + k, so two children take 700 and 701, and
// "More Windows" after nine children takes 709.
constexpr UINT kFirstListed = 700;

// Answers 0 for the Alt key hint and passes the others on to Fusion. With this as the
// application's style, a true answer read from the bar has to come from a style of the bar's own.
class AltUnboundStyle : public QProxyStyle {
public:
    AltUnboundStyle() : QProxyStyle("Fusion") {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override
    {
        if (hint == SH_MenuBar_AltKeyNavigation)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

// Keeps the "&" of each caption and turns separators into "-", so that one list comparison covers
// order, mnemonics and separators together.
QStringList Captions(QMenu* menu)
{
    QStringList captions;
    for (QAction* action : menu->actions())
        captions << (action->isSeparator() ? QString("-") : action->text());
    return captions;
}

// A frame with the given menu bar, its client and children, made through the
// services alone.
class ServicesTest : public FrameworkTest {
protected:
    void MakeWindows(const MenuResource& menu, int windowMenuPos, std::initializer_list<const char*> children)
    {
        frameWindow = CreateFrameWindow("Services");
        ASSERT_NE(frameWindow, nullptr);
        ASSERT_TRUE(SetFrameMenu(frameWindow, menu));
        client = CreateMDIClientWindow(frameWindow);
        ASSERT_NE(client, nullptr);
        // The result is kept, not asserted, so that a test can check it for itself. The position
        // counts the resource's popups from 0.
        windowMenuSet = MDISetMenu(client, windowMenuPos, kFirstListed);
        ShowWindow(frameWindow, SW_SHOWNORMAL);
        for (const char* caption : children) {
            const HWND child = CreateMDIChildWindow(client, caption);
            // Each child is shown as soon as it is made, which leaves the last caption active:
            // after {"first", "second"} the tests expect children[1].
            ShowWindow(child, SW_SHOWNORMAL);
            // The parameter hides the member of the same name, hence this->.
            this->children.push_back(child);
        }
        Pump();
    }

    void TearDown() override
    {
        if (frameWindow)
            DestroyWindow(frameWindow);
        FrameworkTest::TearDown();
    }

    // Looked up afresh on every call, because SetFrameMenu may have put another bar in place since
    // the last one.
    QMenuBar* Bar() { return qobject_cast<QMainWindow*>(WidgetOfWindow(frameWindow))->menuBar(); }

    // The caption must be given with its "&". Returns null when no popup has it, and the tests use
    // the result unchecked, so they ask only for popups of the menu they set.
    QMenu* BarPopup(const QString& caption)
    {
        for (QAction* action : Bar()->actions()) {
            if (action->menu() && action->text() == caption)
                return action->menu();
        }
        return nullptr;
    }

    HWND frameWindow = nullptr;
    HWND client = nullptr;
    BOOL windowMenuSet = FALSE;
    std::vector<HWND> children;
};

}  // namespace

TEST_F(ServicesTest, AltAloneSelectsAMenuBarWithNothingAtTheRightEnd)
{
    // A desktop style that leaves Alt alone unbound, as Fusion does on X11.
    const QString previousStyle = QApplication::style()->name();
    // The application takes ownership of the new style and drops the old one, which is why the old
    // style was remembered by name and not by pointer.
    QApplication::setStyle(new AltUnboundStyle);
    // Restoring in a destructor puts the old style back however the test body is left, so that
    // later tests in the process do not run with Alt unbound.
    struct RestoreStyle {
        QString name;
        ~RestoreStyle() { QApplication::setStyle(name); }
    } restore{previousStyle};
    MakeWindows(kLeftOnly, 1, {});
    QMenuBar* bar = Bar();
    EXPECT_TRUE(bar->style()->styleHint(QStyle::SH_MenuBar_AltKeyNavigation, nullptr, bar));
    QStringList shown;
    for (QAction* action : bar->actions())
        shown << (action->isSeparator() ? QString("-") : action->text());
    EXPECT_EQ(shown, QStringList({"&File", "&Window"})) << "no separator when nothing goes to the right end";
    EXPECT_EQ(Captions(BarPopup("&File")), QStringList({"&New", "-", "E&xit"}));
}

TEST_F(ServicesTest, ANewMenuBarTakesThePlaceOfTheOldOne)
{
    MakeWindows(kLeftOnly, 1, {});
    const auto popups = [this] { return Bar()->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly).size(); };
    const auto popupsBefore = popups();  // both of the old bar's, and any the bar keeps of its own
    // Both menus have two popups, so an unchanged count means that the old two went when the new
    // two came; popups left behind would make it larger by two.
    ASSERT_TRUE(SetFrameMenu(frameWindow, kHelpFirst));
    QStringList shown;
    for (QAction* action : Bar()->actions())
        shown << (action->isSeparator() ? QString("-") : action->text());
    EXPECT_EQ(shown, QStringList({"&Window", "-", "&Help"}));
    EXPECT_EQ(popups(), popupsBefore) << "the old popups are gone";
    EXPECT_TRUE(Bar()->style()->styleHint(QStyle::SH_MenuBar_AltKeyNavigation, nullptr, Bar()));
    EXPECT_FALSE(SetFrameMenu(client, kLeftOnly)) << "only a frame has a menu bar";
}

TEST_F(ServicesTest, TheWindowMenuIsFoundByItsPlaceInTheResourceNotOnTheBar)
{
    // Position 1 is "&Window" in the resource, but on the bar index 1 is the separator. Counting
    // along the bar would therefore miss the window menu.
    MakeWindows(kHelpFirst, 1, {"one"});
    ASSERT_TRUE(windowMenuSet);
    // Emitting the signal by hand fills the list as opening the menu would, without a popup on the
    // screen.
    emit BarPopup("&Window")->aboutToShow();
    emit BarPopup("&Help")->aboutToShow();
    EXPECT_EQ(Captions(BarPopup("&Window")), QStringList({"&Tile", "-", "&1 one"}));
    EXPECT_EQ(Captions(BarPopup("&Help")), QStringList({"&About"}));

    // The menu has popups 0 and 1, so 2 is the first position past the end.
    EXPECT_FALSE(MDISetMenu(client, 2, kFirstListed)) << "there is no third popup";
    EXPECT_FALSE(MDISetMenu(frameWindow, 1, kFirstListed)) << "a frame is no MDI client";
}

TEST_F(ServicesTest, AListedCommandActivatesTheChildItStoodForAndNothingElseDoes)
{
    MakeWindows(kLeftOnly, 1, {"first", "second"});
    ASSERT_EQ(MDIGetActive(client), children[1]);
    EXPECT_FALSE(MDIActivateListed(client, kFirstListed)) << "nothing is listed before the menu opens";

    emit BarPopup("&Window")->aboutToShow();
    EXPECT_TRUE(MDIActivateListed(client, kFirstListed));
    EXPECT_EQ(MDIGetActive(client), children[0]);
    // These are 699, just below the list, 702, just past its two children, and 3, the command of
    // "&Tile".
    for (const UINT other : {kFirstListed - 1, kFirstListed + 2, UINT{3}})
        EXPECT_FALSE(MDIActivateListed(client, other)) << other;

    // The menu is not opened again after this, so 701 last stood for the destroyed child. It must
    // be refused and must not fall to the child that remains.
    DestroyWindow(children[1]);
    Pump();
    EXPECT_FALSE(MDIActivateListed(client, kFirstListed + 1)) << "the child listed there is gone";
    EXPECT_EQ(MDIGetActive(client), children[0]);
}

TEST_F(ServicesTest, ABatchOfDestroyedChildrenHandsOnActivationOnceAtItsEnd)
{
    MakeWindows(kLeftOnly, 1, {"first", "second", "third", "fourth"});
    // Sets the order of last use: the fourth is active, and the second was active before it. Once
    // the fourth and third are gone, the second is expected, neither the first nor a mere
    // neighbour.
    MDIActivate(client, children[1]);
    MDIActivate(client, children[3]);
    Pump();

    BeginDestroyingWindows();
    BeginDestroyingWindows();  // batches nest
    DestroyWindow(children[3]);
    DestroyWindow(children[2]);
    EndDestroyingWindows();
    EndDestroyingWindows();

    EXPECT_EQ(MDIGetActive(client), children[1]) << "the one active last before them";
    EndDestroyingWindows();  // one End too many changes nothing
    EXPECT_EQ(MDIGetActive(client), children[1]);
}

TEST_F(ServicesTest, TheActiveChildComesWithItsMaximisedState)
{
    MakeWindows(kLeftOnly, 1, {"first", "second"});
    // Starts as TRUE so that the FALSE expected below must have been written by the call.
    BOOL maximized = TRUE;
    EXPECT_EQ(MDIGetActive(client, &maximized), children[1]);
    EXPECT_FALSE(maximized);

    // Showing a child maximised also activates it, yet MDIGetChildren must still give the order of
    // making and not that of last use.
    ShowWindow(children[0], SW_SHOWMAXIMIZED);
    Pump();
    EXPECT_EQ(MDIGetActive(client, &maximized), children[0]);
    EXPECT_TRUE(maximized);
    EXPECT_EQ(MDIGetChildren(client), children) << "in the order they were made";

    // Anything but an MDI client has no children and no active one.
    for (const HWND notAClient : {HWND{nullptr}, frameWindow, children[0]}) {
        maximized = TRUE;
        EXPECT_EQ(MDIGetActive(notAClient, &maximized), nullptr);
        EXPECT_FALSE(maximized);
        EXPECT_TRUE(MDIGetChildren(notAClient).empty());
        EXPECT_FALSE(MDIShowSystemMenu(notAClient));
    }
}

TEST(WindowListTest, ItemsAreNumberedShowCaptionsAsTheyAreCheckTheActiveOneAndTakeCommandsInTurn)
{
    // Made-up handles with no windows behind them: the list has to come from the handles and
    // captions passed in.
    const auto a = reinterpret_cast<HWND>(0x10), b = reinterpret_cast<HWND>(0x20), c = reinterpret_cast<HWND>(0x30);
    const std::vector<WindowListItem> items =
        WindowListItems({{a, "plain.maz"}, {b, "R&D.maz"}, {c, "&&"}}, b, kFirstListed);
    ASSERT_EQ(items.size(), 3u);
    // Each "&" of a caption is doubled so that the menu shows it as it is: "R&D.maz" becomes
    // "R&&D.maz", and "&&" becomes four. The single "&" before the number is the mnemonic.
    const struct {
        std::string text;
        UINT command;
        HWND child;
        bool checked;
    } expected[] = {{"&1 plain.maz", kFirstListed, a, false},
                    {"&2 R&&D.maz", kFirstListed + 1, b, true},
                    {"&3 &&&&", kFirstListed + 2, c, false}};
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].text, expected[i].text) << i;
        EXPECT_EQ(items[i].command, expected[i].command) << i;
        EXPECT_EQ(items[i].child, expected[i].child) << i;
        EXPECT_EQ(items[i].checked, expected[i].checked) << i;
    }
    EXPECT_TRUE(WindowListItems({}, nullptr, kFirstListed).empty());
}

TEST(WindowListTest, MoreThanNineChildrenEndInMoreWindowsWithTheCommandAfterTheNinth)
{
    std::vector<OpenChild> children;
    for (int i = 1; i <= 12; ++i)
        children.push_back({reinterpret_cast<HWND>(static_cast<uintptr_t>(i * 16)), "m" + std::to_string(i)});
    // children[10] is "m11", the eleventh child, which would fall outside the nine listed. It
    // takes the place that "m9" would have had, while the first eight stay as they are.
    const std::vector<WindowListItem> items = WindowListItems(children, children[10].window, kFirstListed);
    ASSERT_EQ(items.size(), 10u);
    EXPECT_EQ(items[7].text, "&8 m8");
    EXPECT_EQ(items[8].text, "&9 m11") << "the active child takes the ninth place";
    EXPECT_TRUE(items[8].checked);
    EXPECT_EQ(items[8].child, children[10].window);
    EXPECT_EQ(items[9].text, "&More Windows...");
    EXPECT_EQ(items[9].command, kFirstListed + 9);
    EXPECT_EQ(items[9].command, MDIMoreWindowsCommand(kFirstListed));
    EXPECT_EQ(items[9].child, nullptr);
    // Exactly nine children still fit, so no "More Windows" item is added; it comes with the
    // tenth.
    EXPECT_EQ(WindowListItems(std::vector<OpenChild>(children.begin(), children.begin() + 9), nullptr, kFirstListed).size(), 9u);
}
