// Keys that meet Qt's widgets on their way: F1's help window, also beside a
// dialog or message box, a key given to the frame's widget, and the keys of
// a minimised maze window.
#include "maze_input_fixture.h"

#include "platform/qt/widget_of_window.h"
#include "platform/window_manager.h"
#include "tests/support/test_scope.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

TEST_F(MazeInputTest, F1OpensTheHelpFromAMazeWindowAndEscClosesIt)
{
    ASSERT_TRUE(QFile::copy(VEXO_HELP_SOURCE, QString::fromStdString(Scratch("vexohelp.html"))));
    RunVexo([&] {
        Key(Active(), HostKey::F1);
        QWidget* help = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == "helpWindow" && widget->isVisible())
                help = widget;
        }
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(help->windowTitle(), "Vexo Help");
        QPointer<QWidget> open = help;
        QTest::keyClick(help, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_TRUE(open.isNull() || !open->isVisible());
    });
}

TEST_F(MazeInputTest, KeysThatReachTheFrameGoToTheActiveMazeWindow)
{
    RunVexo([&] {
        TMyMDIChild* window = Active();
        QWidget* frame = WidgetOfWindow(Frame()->HWindow);
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent space(type, Qt::Key_Space, Qt::NoModifier);
            QCoreApplication::sendEvent(frame, &space);
        }
        Pump();
        EXPECT_EQ(Rows(window->maz)[1], "1110000001");
    });
}

// The window system may give the frame the keyboard, and the keys typed at
// once, before Qt counts the frame as active: an access key typed then still
// opens its menu.
TEST_F(MazeInputTest, AnAccessKeyTypedBeforeTheFrameIsActiveOpensItsMenu)
{
    RunVexo([&] {
        QWidget* frame = WidgetOfWindow(Frame()->HWindow);
        QWidget elsewhere;
        elsewhere.show();
        elsewhere.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
        ASSERT_NE(QApplication::activeWindow(), frame);

        QTest::keyClick(frame->windowHandle(), Qt::Key_W, Qt::AltModifier);
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(popup, nullptr) << "Alt+W opened no menu";
        EXPECT_EQ(popup->title(), "&Window");
        EXPECT_EQ(QApplication::activeWindow(), frame);
        popup->close();
        Pump();
    });
}

namespace {

using KeyList = std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>;

const Qt::KeyboardModifiers None = Qt::NoModifier;
const Qt::KeyboardModifiers Shift = Qt::ShiftModifier;
const Qt::KeyboardModifiers Control = Qt::ControlModifier;

}  // namespace

// ---- A minimised maze window ----------------------------------------------------

namespace {

struct IconKeyCase {
    const char* name;
    KeyList keys;
};

void PrintTo(const IconKeyCase& c, std::ostream* out) { *out << c.name; }

// Presses and releases each key on `widget`.
void SendKeys(QWidget* widget, const KeyList& keys)
{
    for (const auto& [key, modifiers] : keys) {
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, key, modifiers);
            QCoreApplication::sendEvent(widget, &event);
        }
    }
}

}  // namespace

class KeysOfAMinimisedMaze : public MazeInputTest, public ::testing::WithParamInterface<IconKeyCase> {};

TEST_P(KeysOfAMinimisedMaze, ChangeNothingWhetherTheyReachItOrTheFrame)
{
    RunVexo([&] {
        TMyMDIChild* window = Active();
        // A step to take back, one to bring back, and the cursor shown.
        Keys(window, {{HostKey::Space, 0}, {HostKey::Right, 0}, {HostKey::Space, 0}, {'Z', ControlDown}});
        const std::vector<std::string> edited = Rows(window->maz);
        ShowWindow(window->HWindow, SW_SHOWMINIMIZED);
        Pump();
        ASSERT_TRUE(IsIconic(window->HWindow));

        for (const HWND to : {window->HWindow, Frame()->HWindow}) {
            SCOPED_TRACE(to == window->HWindow ? "to the maze window" : "to the frame");
            SendKeys(WidgetOfWindow(to), GetParam().keys);
            Pump();
            EXPECT_EQ(Rows(window->maz), edited);
            EXPECT_EQ(window->Cursor().Row(), 1);
            EXPECT_EQ(window->Cursor().Column(), 2);
        }
        EXPECT_EQ(Active(), window);
    });
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeysOfAMinimisedMaze,
    ::testing::Values(IconKeyCase{"space", {{Qt::Key_Space, None}}}, IconKeyCase{"enter", {{Qt::Key_Return, None}}},
                      IconKeyCase{"shift_arrows", {{Qt::Key_Right, Shift}, {Qt::Key_Down, Shift}}},
                      IconKeyCase{"arrows_home_end", {{Qt::Key_Right, None}, {Qt::Key_End, Control}, {Qt::Key_Home, None}}},
                      IconKeyCase{"undo", {{Qt::Key_Z, Control}}},
                      IconKeyCase{"redo", {{Qt::Key_Y, Control}}}),
    [](const ::testing::TestParamInfo<IconKeyCase>& info) { return std::string(info.param.name); });

TEST_F(MazeInputTest, MinimisedMazeStillTakesTheMDIKeysAndTheMenus)
{
    RunVexo([&] {
        TMyMDIChild* window = Active();
        ShowWindow(window->HWindow, SW_SHOWMINIMIZED);
        Pump();
        Choose(CM_MENURAND);
        EXPECT_NE(Rows(window->maz), BuiltIn()) << "Maze > Random";
        driver.AnswerBox(Answer::No);
        SendKeys(WidgetOfWindow(Frame()->HWindow), {{Qt::Key_F4, Control}});
        Pump();
        EXPECT_TRUE(Children().empty()) << "Ctrl+F4";
    });
}

// ---- F1 while a dialog or message box is up ----------------------------------------

namespace {

struct ModalHelpCase {
    const char* name;
    UINT command;
    const char* caption;  // "" for a message box
};

void PrintTo(const ModalHelpCase& c, std::ostream* out) { *out << c.name; }

QWidget* ShownHelpWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == "helpWindow" && widget->isVisible())
            return widget;
    }
    return nullptr;
}

// Counts the key presses that reach `window` or a widget inside it.
struct KeysReaching : QObject {
    explicit KeysReaching(QWidget* window) : window(window) { qApp->installEventFilter(this); }
    ~KeysReaching() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(receiver);
        if (event->type() == QEvent::KeyPress && widget && widget->window() == window)
            ++count;
        return false;
    }
    QWidget* window;
    int count = 0;
};

// What became of the help while the modal window was up.
struct HelpBesideModal {
    bool shown = false;
    bool tookKeys = false;   // a key typed into it reached it
    bool modalStayed = false;
};

}  // namespace

class F1InAModalWindow : public MazeInputTest, public ::testing::WithParamInterface<ModalHelpCase> {};

TEST_P(F1InAModalWindow, OpensTheHelpWhichStaysUsableBesideIt)
{
    ASSERT_TRUE(QFile::copy(VEXO_HELP_SOURCE, QString::fromStdString(Scratch("vexohelp.html"))));
    HelpBesideModal seen;
    driver.Act(GetParam().caption, [&seen] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* wait = new QTimer(testsupport::TestScope());
        QObject::connect(wait, &QTimer::timeout, wait, [&seen, wait, modal = QPointer<QWidget>(modal), passes = 0,
                                                        pressed = false]() mutable {
            if (!pressed && modal && QApplication::activeWindow() == modal) {
                QTest::keyClick(modal->windowHandle(), Qt::Key_F1);  // as the window system delivers it
                pressed = true;
            }
            QWidget* help = ShownHelpWindow();
            if (help == nullptr && ++passes < 400)
                return;
            wait->stop();
            wait->deleteLater();
            if (help != nullptr) {
                seen.shown = true;
                // Through the window system, which drops the keys of a window a modal one blocks.
                KeysReaching counter(help);
                QTest::keyClick(help->windowHandle(), Qt::Key_Down);
                seen.tookKeys = counter.count > 0;
                help->close();
            }
            seen.modalStayed = modal && modal->isVisible();
            if (modal)
                QMetaObject::invokeMethod(modal, "reject", Qt::QueuedConnection);
        });
        wait->start(5);
    });
    // From the application's loop, as a menu's command comes, so that the
    // modal window's loop hands on what is posted meanwhile.
    RunVexo([&] { PostMessage(Frame()->HWindow, WM_COMMAND, GetParam().command, 0); });
    EXPECT_TRUE(seen.shown);
    EXPECT_TRUE(seen.tookKeys) << "the modal window blocks the help";
    EXPECT_TRUE(seen.modalStayed);
}

INSTANTIATE_TEST_SUITE_P(Modal, F1InAModalWindow,
                         ::testing::Values(ModalHelpCase{"about_box", CM_MENUABOUT, ""},
                                           ModalHelpCase{"input_dialog", CM_MENUSTEP, "Steps"},
                                           ModalHelpCase{"file_dialog", CM_MENUOPEN, "File Open"}),
                         [](const ::testing::TestParamInfo<ModalHelpCase>& info) { return std::string(info.param.name); });
