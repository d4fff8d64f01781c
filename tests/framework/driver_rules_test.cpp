// The MDI and dialog rules, on both drivers from one table: each case runs
// on Qt and on the headless driver, so a rule that one driver bends shows as
// a failure on that driver alone. The user's acts are each driver's own: on
// Qt, what Qt does for a click or a key; headless, what the test injects.
//
// Left to the Qt-only tests: geometry (a new child's size and place, tiling,
// cascading, arranging icons), the system menu, focus, and what a screen
// reader is told, of which the headless driver shows nothing.
#include "framework_fixture.h"

#include "platform/dialogs.h"
#include "platform/headless/headless_driver.h"
#include "platform/qt/template_dialog.h"
#include "platform/qt/widget_of_window.h"
#include "platform/window_manager.h"
#include "platform/windows/driver_reports.h"
#include "platform/windows/window_system.h"
#include "tests/support/test_scope.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

namespace {

// Gives the tests one vocabulary of user acts. Each helper picks the driver's own way of doing the
// act, mostly by whether `headless` is set, so a test body contains no branch on the host.
class DriverRulesTest : public ::testing::TestWithParam<Host> {
public:
    void SetUp() override
    {
        if (GetParam() == Host::Qt) {
            StartWindowSystem(0, nullptr);
        } else {
            // The window system takes ownership of the driver. The raw pointer is taken before the
            // move and only borrowed, so that the helpers can inject the user's acts.
            auto made = std::make_unique<HeadlessDriver>();
            headless = made.get();
            StartWindowSystem(std::move(made));
        }
    }
    void TearDown() override
    {
        // Comes before the window system stops, because the timers set in `WhenDialogUp` have this
        // scope as their context and act on its windows.
        testsupport::EndTestScope();
        StopWindowSystem();
    }

    void Pump()
    {
        // Only Qt has events left to process. On the headless driver this does nothing, so checks
        // after it must already hold.
        if (GetParam() == Host::Qt)
            QCoreApplication::processEvents();
    }

    // A shown frame with a client and children, each shown as it is made.
    void MakeChildren(std::initializer_list<const char*> captions)
    {
        frame = CreateFrameWindow("frame");
        client = CreateMDIClientWindow(frame);
        ShowWindow(frame, SW_SHOWNORMAL);
        for (const char* caption : captions) {
            children.push_back(CreateMDIChildWindow(client, caption));
            // Showing activates, so the last caption in the list ends up as the active child and
            // each earlier one was active in turn.
            ShowWindow(children.back(), SW_SHOWNORMAL);
        }
        Pump();
    }

    // The user clicks on a child's frame.
    void ClickChild(HWND child)
    {
        if (headless) {
            headless->ClickChild(child);
            return;
        }
        // The child's widget sits inside a `QMdiSubWindow`, which is its parent and the thing that
        // Qt activates.
        auto* sub = qobject_cast<QMdiSubWindow*>(WidgetOfWindow(child)->parentWidget());
        sub->mdiArea()->setActiveSubWindow(sub);  // what Qt does for the click
    }

    // The user minimises a child with its title bar's button.
    void MinimiseChild(HWND child)
    {
        if (headless) {
            ShowWindow(child, SW_SHOWMINIMIZED);
            return;
        }
        qobject_cast<QMdiSubWindow*>(WidgetOfWindow(child)->parentWidget())->showMinimized();
    }

    // Runs `act` on the dialog once it is up.
    void WhenDialogUp(std::function<void(HWND)> act)
    {
        if (headless) {
            headless->onDialog = [act](HWND dialog, const std::string&) { act(dialog); };
            return;
        }
        QTimer::singleShot(0, testsupport::TestScope(), [act] {
            // Should another modal widget, or none, be up, `act` is not run.
            if (auto* shown = dynamic_cast<TemplateDialog*>(QApplication::activeModalWidget()))
                act(shown->Handle());
        });
    }

    void ClickButton(HWND dialog, int id)
    {
        if (headless)
            headless->Click(dialog, id);
        else
            DialogOfHandle(dialog)->ItemAs<QPushButton>(id)->click();
    }

    // The user types `text` into an edit, key by key on Qt.
    void Type(HWND dialog, int id, const char* text)
    {
        if (headless)
            headless->Type(dialog, id, text);
        else
            QTest::keyClicks(DialogOfHandle(dialog)->ItemAs<QLineEdit>(id), QString::fromLatin1(text));
    }

    // The user chooses a list box's entry.
    void Choose(HWND dialog, int id, int index)
    {
        if (headless)
            headless->Choose(dialog, id, index);
        else
            DialogOfHandle(dialog)->ItemAs<QListWidget>(id)->setCurrentRow(index);  // what Qt does for the click
    }

    // On Qt the key goes to the dialog itself, not to the control with the focus.
    void PressKey(HWND dialog, bool enter)
    {
        if (headless)
            enter ? headless->PressEnter(dialog) : headless->PressEscape(dialog);
        else
            QTest::keyClick(DialogOfHandle(dialog), enter ? Qt::Key_Return : Qt::Key_Escape);
    }

    // Null on Qt; the helpers use this to tell the two drivers apart.
    HeadlessDriver* headless = nullptr;
    HWND frame = nullptr, client = nullptr;
    std::vector<HWND> children;
};

// ---- MDI ------------------------------------------------------------------------

TEST_P(DriverRulesTest, ShowingAChildActivatesItAndPutsItInFront)
{
    MakeChildren({"a", "b", "c"});
    const HWND a = children[0], b = children[1], c = children[2];
    EXPECT_EQ(MDIGetActive(client), c);
    EXPECT_THAT(MDIGetChildren(client), ElementsAre(a, b, c)) << "in the order made";
    EXPECT_THAT(MDIGetChildrenFrontToBack(client), ElementsAre(c, b, a));

    // Only a moves to the front. The other two keep their order, so c, b, a becomes a, c, b.
    ClickChild(a);
    Pump();
    EXPECT_EQ(MDIGetActive(client), a) << "the user's click";
    EXPECT_THAT(MDIGetChildrenFrontToBack(client), ElementsAre(a, c, b));
}

TEST_P(DriverRulesTest, TheActiveChildGoingHandsOnToTheOneActiveBeforeIt)
{
    MakeChildren({"a", "b", "c"});
    const HWND a = children[0], b = children[1], c = children[2];
    // After the children are shown, the order of activation is a, b, c. These two calls make it b,
    // a, c, so once c is destroyed a is next, although b was made later than a.
    MDIActivate(client, a);
    MDIActivate(client, c);
    DestroyWindow(c);
    Pump();
    EXPECT_EQ(MDIGetActive(client), a) << "not b, the one made before";
    DestroyWindow(b);  // not the active one: nothing changes
    Pump();
    EXPECT_EQ(MDIGetActive(client), a);
    DestroyWindow(a);
    Pump();
    EXPECT_EQ(MDIGetActive(client), nullptr);
}

TEST_P(DriverRulesTest, InABatchTheLongestInactiveStandsInAndTheEndActivatesTheOneActiveLast)
{
    MakeChildren({"a", "b", "c", "d", "e"});
    const HWND a = children[0], b = children[1], c = children[2], d = children[3];
    MDIActivate(client, a);
    MDIActivate(client, d);  // active in turn: b c e a d

    BeginDestroyingWindows();
    BeginDestroyingWindows();  // batches nest
    DestroyWindow(d);
    // With d gone the order is b, c, e, a. Outside a batch a would take over, as the last one
    // active.
    EXPECT_EQ(MDIGetActive(client), b) << "the one longest inactive, which the batch would destroy last";
    // Leaves c, e, a, so c stands in next. Ending the batch then picks from the other end of the
    // list, which gives a.
    DestroyWindow(b);
    EXPECT_EQ(MDIGetActive(client), c);
    EndDestroyingWindows();
    EXPECT_EQ(MDIGetActive(client), c) << "until the outermost End";
    EndDestroyingWindows();
    Pump();
    EXPECT_EQ(MDIGetActive(client), a) << "the one active last before the batch";
    EndDestroyingWindows();  // one End too many changes nothing
    EXPECT_EQ(MDIGetActive(client), a);
    EXPECT_THAT(MDIGetChildren(client), ElementsAre(a, c, children[4]));
}

TEST_P(DriverRulesTest, NextGoesByTheOrderMadeRoundToTheFirstPastHiddenChildren)
{
    MakeChildren({"a", "b", "c"});
    const HWND a = children[0], b = children[1], c = children[2];
    // With b hidden, the step from a goes to c, and the step from c wraps round to a.
    ShowWindow(b, SW_HIDE);
    MDIActivate(client, a);
    MDINext(client);
    EXPECT_EQ(MDIGetActive(client), c);
    MDINext(client);
    EXPECT_EQ(MDIGetActive(client), a);
}

TEST_P(DriverRulesTest, AMinimisedChildIsIconicUntilActivatedWhichRestoresIt)
{
    MakeChildren({"a", "b"});
    const HWND a = children[0];
    MinimiseChild(a);
    Pump();
    EXPECT_TRUE(IsIconic(a));
    MDIActivate(client, a);
    Pump();
    EXPECT_FALSE(IsIconic(a));
    EXPECT_EQ(MDIGetActive(client), a);

    // `maximized` is reported along with the active child. It is first seen as true, so that the
    // false after tiling shows a change and not just the initial value.
    BOOL maximized = FALSE;
    ShowWindow(a, SW_SHOWMAXIMIZED);
    Pump();
    EXPECT_EQ(MDIGetActive(client, &maximized), a);
    EXPECT_TRUE(maximized);
    MDITile(client);
    Pump();
    EXPECT_EQ(MDIGetActive(client, &maximized), a);
    EXPECT_FALSE(maximized) << "tiling restores";
}

// ---- Dialog boxes -------------------------------------------------------------------

constexpr int kEdit = 10, kDisabled = 11, kList = 12;

// One control of each kind the cases need. `BS_DEFPUSHBUTTON` on OK is what the Enter case relies
// on. `IDOK` is 1 and `IDCANCEL` is 2, which is why the expected logs read "click 1" and "click
// 2".
const DialogControlResource kControls[] = {
    {ControlClass::Edit, kEdit, "", 4, 4, 100, 12, WS_VISIBLE | WS_TABSTOP},
    {ControlClass::Button, IDOK, "OK", 4, 20, 40, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
    {ControlClass::Button, IDCANCEL, "Cancel", 48, 20, 40, 14, WS_VISIBLE | WS_TABSTOP},
    {ControlClass::Button, kDisabled, "Never", 92, 20, 40, 14, WS_VISIBLE | WS_TABSTOP},
    {ControlClass::ListBox, kList, "", 4, 38, 100, 30, WS_VISIBLE | WS_TABSTOP | WS_BORDER | LBS_NOTIFY},
};
// The 5 at the end is the number of entries in `kControls` and has to change with them.
const DialogResource kTemplate = {1, "Rules", 10, 10, 140, 72, 0, "Helv", 8, kControls, 5};

// What the procedure heard, and whether it takes clicks of `handles`.
struct Heard {
    std::vector<std::string> messages;
    // The one button whose click the procedure reports as handled. No control here has the id 0,
    // so 0 means that no click is handled.
    int handles = 0;
    // Makes the procedure end the dialog with 42 while it is still being initialised.
    bool endInInit = false;
};

// The procedure is a plain function without a context argument, so it finds its notes through this
// pointer. It must point to a live `Heard` before each dialog is run.
Heard* heard = nullptr;

// Writes down what the dialog manager sends and otherwise interferes as little as possible.
// Returning FALSE leaves the message to the manager, whose default behaviour is what the cases
// check.
BOOL NotingProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        heard->messages.push_back("init");
        EnableDlgItem(dialog, kDisabled, FALSE);
        if (heard->endInInit)
            EndDialog(dialog, 42);
        return TRUE;
    }
    if (message != WM_COMMAND)
        return FALSE;
    // The control's id comes in `wParam` and the notification code in the high word of `lParam`.
    const int id = static_cast<int>(wParam);
    // Qt tells of each key typed, the headless driver of the whole text.
    if (HIWORD(lParam) == EN_CHANGE && (heard->messages.empty() || heard->messages.back() != "change"))
        heard->messages.push_back("change");
    if (HIWORD(lParam) == LBN_SELCHANGE)
        heard->messages.push_back("select " + std::to_string(ListBoxGetCurSel(dialog, id)));
    if (HIWORD(lParam) != BN_CLICKED)
        return FALSE;
    heard->messages.push_back("click " + std::to_string(id));
    // TRUE keeps the dialog running after a click on that button. FALSE lets the manager end it
    // with the button's id.
    return id == heard->handles ? TRUE : FALSE;
}

// One dialog run: what the user does, which click the procedure handles, the result the dialog
// should return and everything the procedure should hear.
struct DialogCase {
    const char* name;
    std::function<void(DriverRulesTest*, HWND)> act;
    int handles;
    int result;
    std::vector<std::string> messages;
};

TEST_P(DriverRulesTest, TheDialogManagerDecidesWhatEachActDoes)
{
    const DialogCase cases[] = {
        {"a click left alone ends the dialog with its button",
         [](DriverRulesTest* t, HWND d) { t->ClickButton(d, IDOK); }, 0, IDOK, {"init", "click 1"}},
        {"a click handled leaves it running; Esc is a click on Cancel",
         [](DriverRulesTest* t, HWND d) {
             // The procedure handles `IDOK` in this case, so the dialog must survive this click.
             // Cancel is not handled, so the Esc that follows ends it with `IDCANCEL`.
             t->ClickButton(d, IDOK);
             EXPECT_TRUE(DialogRunning(d));
             t->PressKey(d, false);
         },
         IDOK, IDCANCEL, {"init", "click 1", "click 2"}},
        {"a disabled button does nothing",
         [](DriverRulesTest* t, HWND d) {
             // Neither this report nor the click after it may reach the procedure: the log must
             // hold "init" alone, with no "click 11".
             ReportDialogCommand(d, kDisabled, BN_CLICKED);  // as a driver that let it through would
             t->ClickButton(d, kDisabled);
             EXPECT_TRUE(DialogRunning(d));
             // Nothing the user did ends this dialog, so the program does, and 7 must come back
             // unchanged as the result.
             EndDialog(d, 7);
         },
         0, 7, {"init"}},
        {"Enter clicks the default button",
         [](DriverRulesTest* t, HWND d) { t->PressKey(d, true); }, 0, IDOK, {"init", "click 1"}},
        {"what the user types is the edit's text, as far as its limit lets in",
         [](DriverRulesTest* t, HWND d) {
             // With a limit of 4, typing seven letters leaves "abcd". However many notices the
             // typing causes, the procedure writes a single "change" for them.
             LimitDlgItemText(d, kEdit, 4);
             t->Type(d, kEdit, "abcdefg");
             char text[16] = "";
             EXPECT_EQ(GetDlgItemText(d, kEdit, text, sizeof text), 4);
             EXPECT_STREQ(text, "abcd");
             t->ClickButton(d, IDOK);
         },
         0, IDOK, {"init", "change", "click 1"}},
        {"an edit given new text by the program tells of it as typing does, and of the same text nothing",
         [](DriverRulesTest* t, HWND d) {
             SetDlgItemText(d, kEdit, "x");
             t->ClickButton(d, IDOK);
             // The click in between matters. The procedure merges only neighbouring changes, so
             // after "click 1" a notice for this unchanged text would show up as a second
             // "change".
             SetDlgItemText(d, kEdit, "x");
             t->PressKey(d, false);
         },
         IDOK, IDCANCEL, {"init", "change", "click 1", "click 2"}},
        {"the entry the user chooses is the list's selection, which the list tells of",
         [](DriverRulesTest* t, HWND d) {
             ListBoxAddString(d, kList, "one");
             ListBoxAddString(d, kList, "two");
             EXPECT_EQ(ListBoxGetCurSel(d, kList), LB_ERR);
             // Index 1 is "two", as indexes count from 0. It is the only selection made by the
             // user, hence the only "select" in the log.
             t->Choose(d, kList, 1);
             EXPECT_EQ(ListBoxGetCurSel(d, kList), 1);
             EXPECT_TRUE(ListBoxSetCurSel(d, kList, -1));  // the program's own choice is not told back
             EXPECT_EQ(ListBoxGetCurSel(d, kList), LB_ERR);
             // Selects an entry first, so that the reset has a selection to clear.
             ListBoxSetCurSel(d, kList, 0);
             ListBoxReset(d, kList);
             EXPECT_EQ(ListBoxGetCurSel(d, kList), LB_ERR) << "no entry, none chosen";
             t->PressKey(d, false);
         },
         0, IDCANCEL, {"init", "select 1", "click 2"}},
    };
    for (const DialogCase& c : cases) {
        // Fresh notes for each case, so that no message carries over from the case before.
        Heard noted;
        noted.handles = c.handles;
        heard = &noted;
        // Holding `c` by reference is fine, because the dialog is over before the loop moves on.
        WhenDialogUp([this, &c](HWND d) { c.act(this, d); });
        EXPECT_EQ(DialogBoxIndirect(nullptr, &kTemplate, NotingProcedure, nullptr), c.result) << c.name;
        EXPECT_EQ(noted.messages, c.messages) << c.name;
    }

    Heard noted;
    noted.endInInit = true;
    heard = &noted;
    // The procedure ends the dialog during `WM_INITDIALOG`. The result must still be 42, and the
    // procedure must hear nothing after "init".
    EXPECT_EQ(DialogBoxIndirect(nullptr, &kTemplate, NotingProcedure, nullptr), 42) << "ended before it came up";
    EXPECT_EQ(noted.messages, std::vector<std::string>{"init"});
    heard = nullptr;
}

INSTANTIATE_TEST_SUITE_P(BothDrivers, DriverRulesTest, ::testing::Values(Host::Qt, Host::Headless),
                         [](const ::testing::TestParamInfo<Host>& info) { return HostName(info.param); });

}  // namespace
