// A handler that polls the queue (the drag loop), the mouse capture, and the
// pointer position.
#include "framework_fixture.h"

#include <QAction>
#include <QApplication>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtTest/QTest>

using ::testing::ElementsAre;

namespace {

// Takes mouse messages until the left button goes up, as a drag does; notes
// what it took and what the log held meanwhile.
struct DragLoop {
    // The messages removed from the queue, in order. The tests look at the last one to see that
    // the release ended the loop.
    std::vector<UINT> taken;
    std::vector<std::pair<UINT, WPARAM>> keysAfter;  // waiting when the loop had ended
    std::vector<POINT> clientPositions;  // of the pointer on each pass with a message
    std::vector<std::string> logDuringDrag;
    // Stays at -1 if the loop never ran to its end, which no real count can equal.
    int paintsDuringDrag = -1;

    // Runs inside the button-down handler and returns only when the drag is over, so whatever the
    // log or the paint count gains in the meantime was dispatched from within `PeekMessage`. The
    // results are kept in this object, hence the tests pass it with `std::ref`.
    void operator()(TestChild& child, TMessage&)
    {
        SetCapture(child.HWindow);
        const int paintsBefore = child.paints;
        MSG msg;
        // The bound makes a lost release fail the test instead of hanging it. Passes that find no
        // message count too.
        for (int pass = 0; pass < 5000; ++pass) {
            if (!PeekMessage(&msg, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE))
                continue;
            taken.push_back(msg.message);
            // The position is asked for separately, not read from the message, so this also
            // exercises `GetCursorPos` and `ScreenToClient` under a capture.
            POINT at;
            GetCursorPos(&at);
            ScreenToClient(child.HWindow, &at);
            clientPositions.push_back(at);
            if (msg.message == WM_LBUTTONUP)
                break;
        }
        // Snapshots are taken before the handler returns, because messages held back during the
        // drag are delivered after that and would then be in the log as well.
        logDuringDrag = Log();
        paintsDuringDrag = child.paints - paintsBefore;
        ReleaseCapture();
        // The range from `WM_KEYDOWN` to `WM_SYSKEYUP` covers plain keys and those pressed with
        // Alt. The loop above asked for mouse messages only, so keys typed during the drag must
        // still be waiting here.
        while (PeekMessage(&msg, child.HWindow, WM_KEYDOWN, WM_SYSKEYUP, PM_REMOVE))
            keysAfter.emplace_back(msg.message, msg.wParam);
    }
};

}  // namespace

TEST_F(FrameworkTest, PollingHandlerTakesMouseMessagesAndOthersWaitUntilItReturns)
{
    MakeFrame();
    TestChild* child = MakeChild("A");
    DragLoop drag;
    // A plain copy would collect the results in the handler's own object and leave `drag` empty.
    // The reference requires `drag` to outlive the `Pump()` below.
    child->onLButtonDown = std::ref(drag);
    QWidget* surface = SurfaceOf(child);
    Press(surface, QPoint(5, 5));
    // The press is only queued so far. The handler runs during `Pump()`, which is why "A: button
    // down" is expected in the log although it is cleared here.
    Log().clear();

    // Arrives while the handler runs: a move, a menu command, an
    // invalidation, and the button's release.
    QTimer::singleShot(0, testsupport::TestScope(), [&] {
        Move(surface, QPoint(30, 12));
        MenuItem("&File", "&New...")->trigger();
        InvalidateRect(child->HWindow, nullptr, TRUE);
        Release(surface, QPoint(30, 12));
    });
    const int paintsBefore = child->paints;
    Pump();

    // The menu command and the invalidation came in between these two, yet the loop sees neither,
    // since it filters for mouse messages.
    EXPECT_THAT(drag.taken, ElementsAre(WM_MOUSEMOVE, WM_LBUTTONUP));
    EXPECT_THAT(drag.logDuringDrag, ElementsAre("A: button down"));
    EXPECT_EQ(drag.paintsDuringDrag, 0);
    // The command reaches the frame only after the handler has returned: it is missing from
    // `logDuringDrag` and present here.
    EXPECT_THAT(Log(), ElementsAre("A: button down", "frame: command 100"));
    // The invalidation made during the drag leads to exactly one paint, and that one after the
    // drag.
    EXPECT_EQ(child->paints, paintsBefore + 1);
}

TEST_F(FrameworkTest, CapturedWindowGetsTheMouseOutsideItUntilReleased)
{
    MakeFrame();
    TestChild* child = MakeChild("A");
    QWidget* surface = SurfaceOf(child);
    QWidget elsewhere;
    // A separate top-level window, 700 pixels to the right of the surface's left edge. The
    // assertion below makes sure that this is really beyond the surface.
    elsewhere.setGeometry(surface->mapToGlobal(QPoint(0, 0)).x() + 700, 50, 200, 200);
    elsewhere.show();
    // The point (20, 30) of the other window in the client coordinates of the captured one: its
    // screen position less that of the surface's origin.
    const QPoint outside = elsewhere.mapToGlobal(QPoint(20, 30)) - surface->mapToGlobal(QPoint(0, 0));
    ASSERT_GT(outside.x(), surface->width());

    MSG msg;
    Press(surface, QPoint(5, 5));
    // Empties the queue of the press, so that its handler never runs and `taken` starts with what
    // follows the capture.
    while (PeekMessage(&msg, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
    }
    SetCapture(child->HWindow);
    EXPECT_EQ(GetCapture(), child->HWindow);
    Move(&elsewhere, QPoint(20, 30));
    Release(&elsewhere, QPoint(20, 30));

    std::vector<UINT> taken;
    std::vector<QPoint> at;
    while (PeekMessage(&msg, child->HWindow, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
        taken.push_back(msg.message);
        // Each coordinate is a 16-bit half of `lParam`. `LOWORD` and `HIWORD` are unsigned, so
        // without the cast a position of -3 would read as 65533.
        at.emplace_back(static_cast<int16_t>(LOWORD(msg.lParam)), static_cast<int16_t>(HIWORD(msg.lParam)));
    }
    EXPECT_THAT(taken, ElementsAre(WM_MOUSEMOVE, WM_LBUTTONUP));
    EXPECT_EQ(at.back(), outside);

    POINT cursor;
    GetCursorPos(&cursor);
    ScreenToClient(child->HWindow, &cursor);
    EXPECT_EQ(QPoint(cursor.x, cursor.y), outside);

    ReleaseCapture();
    EXPECT_EQ(GetCapture(), nullptr);
    // With the capture gone, a click on the other window must leave nothing in the queue for the
    // child.
    Press(&elsewhere, QPoint(25, 35));
    Release(&elsewhere, QPoint(25, 35));
    EXPECT_FALSE(PeekMessage(&msg, child->HWindow, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE));
}

// A move during a capture is taken on the top-level window, before Qt finds
// the widget under the pointer: it still comes in the capture's client
// coordinates, over the capture's own client area or another child's.
TEST_F(FrameworkTest, MovesDuringACaptureComeInTheCapturesClientCoordinates)
{
    MakeFrame();
    TestChild* child = MakeChild("A");
    TestChild* other = MakeChild("B");
    QWidget* surface = SurfaceOf(child);
    QWidget* otherSurface = SurfaceOf(other);
    // Both children must share one top-level window, or the moves would not take the path this
    // test is about.
    ASSERT_EQ(surface->window(), otherSurface->window());

    MSG msg;
    Press(surface, QPoint(5, 5));
    while (PeekMessage(&msg, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
    }
    SetCapture(child->HWindow);
    // Three cases: inside the capture's own client area, over the other child, and just left of
    // the capture, where x is -3 and the sign has to survive the packing into 16 bits.
    const struct {
        QWidget* over;
        QPoint at;
    } steps[] = {{surface, QPoint(30, 12)}, {otherSurface, QPoint(7, 9)}, {surface, QPoint(-3, 40)}};
    for (const auto& step : steps) {
        Move(step.over, step.at);
        ASSERT_TRUE(PeekMessage(&msg, child->HWindow, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE));
        // Goes by way of the screen: the point is relative to the widget the pointer is over,
        // while the message must be relative to the capture.
        const QPoint expected = surface->mapFromGlobal(step.over->mapToGlobal(step.at));
        EXPECT_EQ(QPoint(static_cast<int16_t>(LOWORD(msg.lParam)), static_cast<int16_t>(HIWORD(msg.lParam))),
                  expected);
        // `pt` stays in screen coordinates, whichever window holds the capture.
        EXPECT_EQ(QPoint(msg.pt.x, msg.pt.y), step.over->mapToGlobal(step.at));
    }
    Release(surface, QPoint(30, 12));
    ReleaseCapture();
}

TEST_F(FrameworkTest, CursorPositionLeftOfAndAboveTheWindowIsNegative)
{
    MakeFrame();
    TestChild* child = MakeChild("A");
    QWidget* surface = SurfaceOf(child);
    // Moves the child away from the corner, so that there is room in the frame 40 to the left of
    // it and 25 above it.
    SubWindowOf(child)->move(200, 150);
    Pump();

    Press(surface, QPoint(5, 5));
    SetCapture(child->HWindow);
    Move(surface, QPoint(-40, -25));
    POINT cursor;
    GetCursorPos(&cursor);
    ScreenToClient(child->HWindow, &cursor);
    ReleaseCapture();
    Release(surface, QPoint(-40, -25));

    EXPECT_EQ(cursor.x, -40);
    EXPECT_EQ(cursor.y, -25);
}

TEST_F(FrameworkTest, KeysTypedDuringADragWaitForItAndOpenNoMenu)
{
    MakeFrame();
    TestChild* child = MakeChild("A");
    DragLoop drag;
    child->onLButtonDown = std::ref(drag);
    QWidget* surface = SurfaceOf(child);
    QWindow* window = FrameWidget()->windowHandle();
    auto* menuBar = FrameWidget()->findChild<QMenuBar*>();
    ASSERT_NE(menuBar, nullptr);
    Press(surface, QPoint(5, 5));

    // Starts as true, so the test also fails if the timer never fires.
    bool menuOpenDuringDrag = true;
    QTimer::singleShot(0, testsupport::TestScope(), [&] {
        QTest::keyClick(window, Qt::Key_F, Qt::AltModifier);
        QTest::keyClick(window, Qt::Key_Alt);  // alone, it would select the menu bar
        QTest::keyClick(window, Qt::Key_Escape);
        // Looked at before the release, while the handler is still polling. Alt+F would open the
        // popup and Alt alone would select the menu bar, so both are checked.
        menuOpenDuringDrag = Popup("&File")->isVisible() || menuBar->activeAction() != nullptr;
        Release(surface, QPoint(5, 5));
    });
    Pump();

    EXPECT_FALSE(menuOpenDuringDrag);
    EXPECT_EQ(drag.taken.back(), WM_LBUTTONUP);
    // F comes as a system key because Alt was down, Esc as a plain one. The Alt pressed alone
    // leaves no entry.
    EXPECT_THAT(drag.keysAfter, ElementsAre(std::pair<UINT, WPARAM>(WM_SYSKEYDOWN, 'F'),
                                            std::pair<UINT, WPARAM>(WM_SYSKEYUP, 'F'),
                                            std::pair<UINT, WPARAM>(WM_KEYDOWN, VK_ESCAPE),
                                            std::pair<UINT, WPARAM>(WM_KEYUP, VK_ESCAPE)));

    // Once the drag is over, the keys work the menus again.
    QTest::keyClick(window, Qt::Key_F, Qt::AltModifier);
    EXPECT_TRUE(Popup("&File")->isVisible());
    Popup("&File")->close();
}

namespace {

// Eats the next left-button release on any widget, as if it had gone to
// some other program.
class ReleaseThief : public QObject {
public:
    using QObject::QObject;

protected:
    // Installed on the application, so it sees the events of every object. The release first
    // reaches the native window, which is no widget, and is let through; the widget's event is
    // swallowed. It removes itself first, so that just one release is lost.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::MouseButtonRelease || !watched->isWidgetType())
            return false;
        qApp->removeEventFilter(this);
        return true;
    }
};

// One way for a drag to lose its capture or its release. `name` becomes part of the test's name,
// so it may hold only letters, digits and underscores.
struct CaptureLoss {
    const char* name;
    // Takes the capture or the release away while `child` drags.
    std::function<void(FrameworkTest& test, TestChild& child, QWidget* surface)> takeAway;
};

void PrintTo(const CaptureLoss& loss, std::ostream* out) { *out << loss.name; }

// The using-declarations make these helpers public, since the lambdas in the table below are not
// members and could not call them otherwise.
class DragEndTest : public FrameworkTest, public ::testing::WithParamInterface<CaptureLoss> {
public:
    using FrameworkTest::Popup;
    using FrameworkTest::Release;
};

}  // namespace

// A handler that waits for WM_LBUTTONUP gets it, however the button went up
// or the capture went away, and mouse input ends up where it belongs.
TEST_P(DragEndTest, TheDragEndsAtOnce)
{
    MakeFrame();
    TestChild* child = MakeChild("A");
    DragLoop drag;
    child->onLButtonDown = std::ref(drag);
    QWidget* surface = SurfaceOf(child);
    Press(surface, QPoint(5, 5));
    QTimer::singleShot(0, testsupport::TestScope(), [&] {
        Move(surface, QPoint(30, 12));
        // Runs while the handler is polling, since the timer fires from within its loop.
        GetParam().takeAway(*this, *child, surface);
    });
    Pump();

    ASSERT_FALSE(drag.taken.empty());
    EXPECT_EQ(drag.taken.back(), WM_LBUTTONUP);
    EXPECT_EQ(GetCapture(), nullptr);
    // The case that opens a popup leaves it up, and it would take the mouse input that follows.
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    // Some cases never let the button go. This release keeps a pressed button from carrying over
    // into the next test.
    QTest::mouseRelease(FrameWidget()->windowHandle(), Qt::LeftButton);
    Pump();
}

INSTANTIATE_TEST_SUITE_P(
    CaptureLosses, DragEndTest,
    ::testing::Values(
        CaptureLoss{"ReleaseNoWidgetSaw",
                    [](FrameworkTest&, TestChild&, QWidget* surface) {
                        // The filter has to be in place before the release is sent. The
                        // application owns it as its parent.
                        qApp->installEventFilter(new ReleaseThief(qApp));
                        QTest::mouseRelease(surface->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                                            surface->window()->windowHandle()->mapFromGlobal(
                                                surface->mapToGlobal(QPoint(30, 12))));
                    }},
        CaptureLoss{"PopupOpens",
                    [](FrameworkTest& test, TestChild&, QWidget* surface) {
                        // The cast holds because `takeAway` is only called from the body of a
                        // `DragEndTest`, which passes itself.
                        static_cast<DragEndTest&>(test).Popup("&File")->popup(surface->mapToGlobal(QPoint(40, 40)));
                    }},
        CaptureLoss{"ProgramLosesTheFocus",
                    [](FrameworkTest&, TestChild&, QWidget*) {
                        // `sendEvent` delivers at once and does not take ownership, so the event
                        // can live on the stack.
                        QApplicationStateChangeEvent inactive(Qt::ApplicationInactive);
                        QCoreApplication::sendEvent(qApp, &inactive);
                    }},
        CaptureLoss{"WindowGoesAway", [](FrameworkTest&, TestChild& child, QWidget*) { DestroyWindow(child.HWindow); }}),
    [](const ::testing::TestParamInfo<CaptureLoss>& info) { return std::string(info.param.name); });

// The offscreen platform, like Wayland, grabs the pointer for popups alone:
// the program asks it for no grab, and capture works as it does elsewhere.
TEST_F(FrameworkTest, CaptureWithoutTheHostsGrabStillGetsTheMouseOutsideTheWindow)
{
    MakeFrame();
    TestChild* child = MakeChild("A");
    QWidget* surface = SurfaceOf(child);
    QWidget elsewhere;
    elsewhere.setGeometry(surface->mapToGlobal(QPoint(0, 0)).x() + 700, 50, 200, 200);
    elsewhere.show();
    const QPoint outside = elsewhere.mapToGlobal(QPoint(20, 30)) - surface->mapToGlobal(QPoint(0, 0));

    MSG msg;
    Press(surface, QPoint(5, 5));
    while (PeekMessage(&msg, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
    }
    SetCapture(child->HWindow);
    // Read while the capture is held. After `ReleaseCapture()` it would be null anyway and prove
    // nothing.
    const QWidget* grabber = QWidget::mouseGrabber();
    Move(&elsewhere, QPoint(20, 30));
    Release(&elsewhere, QPoint(20, 30));

    std::vector<UINT> taken;
    QPoint last;
    while (PeekMessage(&msg, child->HWindow, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
        taken.push_back(msg.message);
        last = QPoint(static_cast<int16_t>(LOWORD(msg.lParam)), static_cast<int16_t>(HIWORD(msg.lParam)));
    }
    ReleaseCapture();

    EXPECT_EQ(grabber, nullptr);
    EXPECT_THAT(taken, ElementsAre(WM_MOUSEMOVE, WM_LBUTTONUP));
    EXPECT_EQ(last, outside);
}
