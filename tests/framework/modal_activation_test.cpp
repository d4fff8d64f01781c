// Activating a window that a modal dialog or message box blocks gives the
// activation, and the keyboard, back to the dialog.
#include "framework_fixture.h"

#include "framework/tdialog.h"

#include <QApplication>
#include <QTimer>
#include <QWindow>
#include <QtTest/QTest>

namespace {

struct ModalWindow {
    const char* name;
    // Runs the modal window over `frame` until it ends; what it ended with.
    std::function<int(TestFrame& frame)> run;
};

void PrintTo(const ModalWindow& modal, std::ostream* out) { *out << modal.name; }

class ModalActivationTest : public FrameworkTest, public ::testing::WithParamInterface<ModalWindow> {};

// Once the modal window has the focus, activates the frame behind it, as a
// click on the frame does where the window manager activates on a click;
// then, a moment later, types Esc to whichever window has the focus. A modal
// window still up after five seconds is closed, for the test to fail on. The
// timer ends with the test that made it.
struct FrameClickThenEsc {
    explicit FrameClickThenEsc(QWindow* frameWindow) : frameWindow(frameWindow)
    {
        QObject::connect(&timer, &QTimer::timeout, &timer, [this] { Pass(); });
    }

    void Start() { timer.start(5); }

    QWindow* frameWindow;
    bool modalHadTheFocusBack = false;
    bool frameWasActivated = false;

private:
    void Pass()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible())
            return;
        ++passes;
        if (!frameWasActivated && QGuiApplication::focusWindow() == modal->windowHandle()) {
            frameWindow->requestActivate();
            frameWasActivated = true;
            passes = 0;
        } else if (frameWasActivated && passes == 40) {
            modalHadTheFocusBack = QGuiApplication::focusWindow() == modal->windowHandle();
            QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Escape);
        } else if (passes > 1000) {
            timer.stop();
            modal->close();
        }
    }

    QTimer timer;
    int passes = 0;
};

}  // namespace

TEST_P(ModalActivationTest, AClickOnTheFrameLeavesTheKeyboardWithTheModalWindow)
{
    MakeFrame();
    MakeChild("A");
    FrameClickThenEsc user{FrameWidget()->windowHandle()};
    user.Start();

    const int result = GetParam().run(*frame);

    EXPECT_TRUE(user.frameWasActivated);
    EXPECT_TRUE(user.modalHadTheFocusBack);
    EXPECT_EQ(result, IDCANCEL);
}

INSTANTIATE_TEST_SUITE_P(
    ModalWindows, ModalActivationTest,
    ::testing::Values(ModalWindow{"MessageBox",
                                  [](TestFrame& frame) {
                                      return MessageBox(frame.HWindow, "Replace it?", "Save As", MB_OKCANCEL);
                                  }},
                      ModalWindow{"InputDialog",
                                  [](TestFrame& frame) {
                                      char text[4] = "20";
                                      return frame.GetApplication()->ExecDialog(
                                          new TInputDialog(&frame, "New", "Blocks per side?", text, sizeof text));
                                  }}),
    [](const ::testing::TestParamInfo<ModalWindow>& info) { return std::string(info.param.name); });
