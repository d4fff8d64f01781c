// The application: the message loop and its end, the keyboard interface of
// the MDI client, MakeWindow's refusals, the error box and message boxes.
#include "framework_fixture.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QMenu>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QTimer>
#include <QtTest/QTest>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// A frame that makes two children, "A" then "B", while it is being created.
class TwoChildFrame : public TestFrame {
public:
    using TestFrame::TestFrame;
    void SetupWindow() override
    {
        // B is made last and so is the active child at the start, which is why one Ctrl+F6 leads
        // to A.
        TestFrame::SetupWindow();
        GetApplication()->MakeWindow(new TestChild(this, "A"));
        GetApplication()->MakeWindow(new TestChild(this, "B"));
    }
};

// A message of the tests' own, after the system's.
constexpr UINT WM_NEXTSTEP = 0x0400;

// A TwoChildFrame that runs the next of its steps on each WM_NEXTSTEP. Posted
// behind test input, WM_NEXTSTEP comes once that input has been dispatched.
class SteppedFrame : public TwoChildFrame {
public:
    // Takes WM_NEXTSTEP for itself and leaves the rest to the base. A message that comes after the
    // last step is swallowed.
    bool Respond(ResponseKind kind, UINT id, TMessage& msg) override
    {
        if (kind != ResponseKind::Message || id != WM_NEXTSTEP)
            return TwoChildFrame::Respond(kind, id, msg);
        if (next < steps.size())
            steps[next++]();
        return true;
    }

    // Types the key on `widget`, then asks for the next step behind it.
    void ThenNextStep(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        QTest::keyClick(widget, key, modifiers);
        PostMessage(HWindow, WM_NEXTSTEP, 0, 0);
    }

    QWidget* Widget() { return WidgetOfWindow(HWindow); }

    // Filled in by the test before Run. The steps may hold references to the test's locals, which
    // must outlive the loop.
    std::vector<std::function<void()>> steps;
    size_t next = 0;
};

// Makes its main window through a function given by the test, called when the framework asks for
// the window and not at construction. The application owns the window and deletes it at its own
// end.
class TestApp : public TApplication {
public:
    explicit TestApp(std::function<TWindow*()> makeMain)
        : TApplication("Test", nullptr, nullptr, nullptr, SW_SHOWNORMAL), makeMain_(std::move(makeMain))
    {
    }
    void InitMainWindow() override { MainWindow = makeMain_(); }

private:
    std::function<TWindow*()> makeMain_;
};

// The cast is unchecked: the main window must exist and be a TMDIFrame.
TMDIClient* ClientOf(TApplication& application) { return static_cast<TMDIFrame*>(application.MainWindow)->ClientWnd; }

// Looked up anew for each key, as the active child changes from step to step and a closed one is
// deleted. There must be an active child.
QWidget* ActiveSurface(TApplication& application)
{
    return WidgetOfWindow(ClientOf(application)->ActiveChild()->HWindow);
}

// `log` is what must have been logged by the time Run returns, while the application still holds
// its main window.
struct QuitCase {
    const char* what;
    bool frameMayClose;
    std::function<void(TApplication&)> whileRunning;
    int16_t status;
    std::vector<std::string> log;
};

void PrintTo(const QuitCase& c, std::ostream* out) { *out << c.what; }

// FrameworkTest is a test fixture already, so only the parameter interface is added; TestWithParam
// would bring in a second ::testing::Test base.
class QuitCodes : public FrameworkTest, public ::testing::WithParamInterface<QuitCase> {};

}  // namespace

TEST_P(QuitCodes, LoopEndsOnTheQuitMessageWithItsCode)
{
    const QuitCase& c = GetParam();
    app = std::make_unique<TestApp>([&] { return new TwoChildFrame("Frame", c.frameMayClose); });
    // Fires once the loop is running, when the main window and its children exist to be closed.
    QTimer::singleShot(0, testsupport::TestScope(), [&] { c.whileRunning(*app); });

    app->Run();

    EXPECT_EQ(app->Status, c.status) << c.what;
    EXPECT_EQ(Log(), c.log) << c.what;
    ASSERT_NE(app->MainWindow, nullptr);
    // Even a closed frame stays until the application goes, so its deletion is looked for only
    // after this.
    app.reset();
    EXPECT_THAT(Log(), ::testing::Contains("frame: deleted"));
}

// Closing asks the children in the order they were made, then the frame, and only when all agree
// are the children deleted, the last one first. A quit message asks nobody, so its log is empty.
INSTANTIATE_TEST_SUITE_P(
    Ends, QuitCodes,
    ::testing::Values(
        QuitCase{"quit message", true, [](TApplication&) { PostQuitMessage(7); }, 7, {}},
        QuitCase{"negative quit code", true, [](TApplication&) { PostQuitMessage(-2); }, -2, {}},
        QuitCase{"frame closed",
                 true,
                 [](TApplication& a) { WidgetOfWindow(a.MainWindow->HWindow)->close(); },
                 0,
                 {"A: may close?", "B: may close?", "frame: may close?", "B: deleted", "A: deleted"}},
        QuitCase{"frame refuses to close",
                 false,
                 [](TApplication& a) {
                     WidgetOfWindow(a.MainWindow->HWindow)->close();
                     // The refusal leaves the loop running with all windows in place, so the case
                     // needs a quit message of its own to end.
                     PostQuitMessage(3);
                 },
                 3,
                 {"A: may close?", "B: may close?", "frame: may close?"}}));

TEST_F(FrameworkTest, KeyboardInterfaceMovesToTheNextChildClosesItAndOpensTheSystemMenu)
{
    // Made ahead of the application so that its steps can be set before Run; the application takes
    // it over in InitMainWindow.
    auto* stepped = new SteppedFrame;
    app = std::make_unique<TestApp>([stepped] { return stepped; });
    std::string activeAfterCtrlF6, activeAfterCtrlF4;
    bool systemMenuShown = false;
    // Each key goes in once the one before it has been dispatched.
    stepped->steps = {
        [&] {
            // Qt matches keyboard shortcuts against the active window, so the first key waits
            // until the frame is that.
            EXPECT_TRUE(QTest::qWaitForWindowActive(stepped->Widget()));
            stepped->ThenNextStep(ActiveSurface(*app), Qt::Key_F6, Qt::ControlModifier);
        },
        [&] {
            // The title is copied into a string, since the next key closes this child and deletes
            // it.
            activeAfterCtrlF6 = ClientOf(*app)->ActiveChild()->Title;
            stepped->ThenNextStep(ActiveSurface(*app), Qt::Key_F4, Qt::ControlModifier);
        },
        [&] {
            activeAfterCtrlF4 = ClientOf(*app)->ActiveChild()->Title;
            stepped->ThenNextStep(ActiveSurface(*app), Qt::Key_Minus, Qt::AltModifier);
        },
        [&] {
            // With no popup open the pointer is null, the cast gives null too, and the test fails
            // below without a crash here. A popup of whatever kind is closed before the loop is
            // told to end.
            QWidget* popup = QApplication::activePopupWidget();
            systemMenuShown = qobject_cast<QMenu*>(popup) != nullptr;
            if (popup)
                popup->close();
            PostQuitMessage(0);
        },
    };
    // Sets off the first step from inside the loop, as HWindow is not there before Run has made
    // the frame.
    QTimer::singleShot(0, testsupport::TestScope(), [stepped] { PostMessage(stepped->HWindow, WM_NEXTSTEP, 0, 0); });

    app->Run();

    EXPECT_EQ(activeAfterCtrlF6, "A");
    // Only A was asked and deleted: the quit message ended the loop without closing B.
    EXPECT_THAT(Log(), ElementsAre("A: may close?", "A: deleted"));
    EXPECT_EQ(activeAfterCtrlF4, "B");
    EXPECT_TRUE(systemMenuShown);
}

TEST_F(FrameworkTest, MainWindowThatCannotBeMadeIsReportedAndRunEndsWithMinus3)
{
    app = std::make_unique<TestApp>([] {
        auto* frame = new TestFrame;
        // A status other than 0 makes MakeWindow refuse the frame before it has a window.
        frame->Status = EM_OUTOFMEMORY;
        return frame;
    });
    BoxSeen box;
    // Arranged before Run, because the box waits for its answer inside it.
    AnswerNextBox(QMessageBox::Yes, &box);

    app->Run();

    // The application reports its own code, -3, and not the one set on the frame. Answering Yes
    // does not help, as there is no main window to go on with.
    EXPECT_EQ(app->Status, EM_INVALIDMAINWINDOW);
    EXPECT_EQ(app->MainWindow, nullptr);
    EXPECT_THAT(Log(), ElementsAre("frame: deleted"));
    EXPECT_EQ(box.caption, "Test");
    EXPECT_EQ(box.text, "Error code = -3. Continue?");
    EXPECT_EQ(box.buttons, QStringList({"No", "Yes"}));
}

namespace {

// `make` builds a window that MakeWindow must refuse, from a frame and a child that are both in
// order; `text` is what the error box then says.
struct RefusalCase {
    const char* what;
    std::function<TWindow*(TWindow* frame, TWindow* child)> make;
    const char* text;
};

void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.what; }

class MakeWindowRefusal : public FrameworkTest, public ::testing::WithParamInterface<RefusalCase> {};

}  // namespace

TEST_P(MakeWindowRefusal, RefusedWindowIsReportedDeletedAndTheProgramGoesOn)
{
    const RefusalCase& c = GetParam();
    MakeFrame();
    TestChild* child = MakeChild("A");
    TWindow* refused = c.make(frame, child);
    // Drops what was logged so far, so that only the refusal's own effects are compared.
    Log().clear();
    BoxSeen box;
    AnswerNextBox(QMessageBox::Yes, &box);

    EXPECT_EQ(app->MakeWindow(refused), nullptr);

    EXPECT_EQ(box.text, c.text) << c.what;
    EXPECT_EQ(box.caption, "Test");
    EXPECT_THAT(Log(), ElementsAre("refused: deleted"));
    // A is still there, and the refused window was not added beside it.
    EXPECT_EQ(frame->ClientWnd->Children().size(), 1u);
    MSG msg;
    // Yes means go on, so no quit message may be waiting. The filter looks at WM_QUIT alone and
    // leaves the queue as it is.
    EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
}

INSTANTIATE_TEST_SUITE_P(Refusals, MakeWindowRefusal,
                         ::testing::Values(RefusalCase{"status not 0",
                                                       [](TWindow* frame, TWindow*) {
                                                           auto* w = new TestChild(frame, "refused");
                                                           w->Status = -1;
                                                           return w;
                                                       },
                                                       "Error code = -1. Continue?"},
                                           RefusalCase{"window cannot be made",
                                                       [](TWindow*, TWindow* child) {
                                                           // The status is 0 here and the failure comes from
                                                           // the making itself: the parent is a child window
                                                           // where a frame is needed.
                                                           return new TestChild(child, "refused");
                                                       },
                                                       "Error code = -4. Continue?"}));

TEST_F(FrameworkTest, AnsweringNoToTheErrorBoxEndsTheProgramWithTheErrorCode)
{
    app = std::make_unique<TestApp>([] { return new TestFrame; });
    // Done inside the running loop, so that the No can be seen to end it with the refused window's
    // code, -1.
    QTimer::singleShot(0, testsupport::TestScope(), [&] {
        auto* refused = new TestChild(app->MainWindow, "refused");
        refused->Status = -1;
        AnswerNextBox(QMessageBox::No, nullptr);
        app->MakeWindow(refused);
    });

    app->Run();

    EXPECT_EQ(app->Status, -1);
    EXPECT_THAT(Log(), ElementsAre("refused: deleted"));
}

namespace {

// For its lifetime, the application's style is one whose dialog buttons carry
// icons, as under some desktops' platform themes.
class StyleWithButtonIcons {
public:
    // Keeps the name and not the pointer, because setStyle deletes the style it replaces. The
    // destructor makes a new style from that name.
    StyleWithButtonIcons() : previous_(QApplication::style()->name())
    {
        QApplication::setStyle(new ButtonIconStyle(QStyleFactory::create(previous_)));
    }
    ~StyleWithButtonIcons() { QApplication::setStyle(QStyleFactory::create(previous_)); }
    // A copy would put the old style back when it ends, while the first object still needs its
    // own.
    StyleWithButtonIcons(const StyleWithButtonIcons&) = delete;
    StyleWithButtonIcons& operator=(const StyleWithButtonIcons&) = delete;

private:
    class ButtonIconStyle : public QProxyStyle {
    public:
        using QProxyStyle::QProxyStyle;
        int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                      QStyleHintReturn* returned) const override
        {
            if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
                return 1;
            return QProxyStyle::styleHint(hint, option, widget, returned);
        }
    };

    QString previous_;
};

}  // namespace

TEST_F(FrameworkTest, MessageBoxIsModalWithOneOKButtonAndNoIcon)
{
    // Comes before the frame and the box, so that both are made under this style. Without it the
    // last check would pass by itself on a desktop whose buttons have no icons.
    StyleWithButtonIcons buttonIcons;
    MakeFrame();
    BoxSeen box;
    AnswerNextBox(QMessageBox::Ok, &box);

    EXPECT_EQ(MessageBox(frame->HWindow, "No change made.", "Invalid entry.", MB_OK), IDOK);

    EXPECT_EQ(box.caption, "Invalid entry.");
    EXPECT_EQ(box.text, "No change made.");
    EXPECT_EQ(box.buttons, QStringList({"OK"}));
    EXPECT_EQ(box.icon, QMessageBox::NoIcon);
    EXPECT_FALSE(box.buttonIcons);
}
