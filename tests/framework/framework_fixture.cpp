/*
 * Gives each framework test a fresh window system, on Qt or on the headless driver, and performs
 * the user's acts on it. SetUp starts the driver named by host, then the application; TearDown
 * ends the application first and stops the window system last, after the queue is drained. A test
 * calls MakeFrame before MakeChild, since children and most helpers use the frame stored there.
 * The helpers for a user's acts branch on the headless pointer, which stays null on Qt. Posted
 * messages wait until Pump or a modal loop dispatches them.
 */
#include "framework_fixture.h"

#include "platform/headless/headless_driver.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/window_system.h"
#include "tests/support/window_system_at_rest.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QWindow>
#include <QtTest/QTest>

void PrintTo(const QRect& rect, std::ostream* out)
{
    *out << "(" << rect.x() << "," << rect.y() << " " << rect.width() << "x" << rect.height() << ")";
}

void PrintTo(const QPoint& point, std::ostream* out) { *out << "(" << point.x() << "," << point.y() << ")"; }

// ---- Message boxes --------------------------------------------------------------

namespace {

// Any other button, a custom one included, gives "?", so an unexpected button shows up in a
// comparison.
QString ButtonName(QMessageBox::StandardButton button)
{
    switch (button) {
    case QMessageBox::Ok:
        return "OK";
    case QMessageBox::Cancel:
        return "Cancel";
    case QMessageBox::Yes:
        return "Yes";
    case QMessageBox::No:
        return "No";
    default:
        return "?";
    }
}

}  // namespace

// Call this before the code that opens the box: the timer then ticks inside the box's own event
// loop while the caller is blocked in it.
void AnswerNextBox(QMessageBox::StandardButton answer, BoxSeen* seen, std::function<bool()> when)
{
    auto* timer = new QTimer(testsupport::TestScope());
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answer, seen, when, up = QElapsedTimer()]() mutable {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr)
            return;
        // Starts at the first tick that finds the box, so the five seconds run from its appearance
        // and not from the call. The lambda is mutable to keep this clock between ticks.
        if (!up.isValid())
            up.start();
        if (when && !when() && up.elapsed() < 5000)
            return;
        // Stopped before the click, so no later tick can answer a second box. The deletion is
        // deferred because this code runs inside the timer's own signal.
        timer->stop();
        timer->deleteLater();
        if (seen) {
            seen->shown = true;
            seen->caption = box->windowTitle();
            seen->text = box->text();
            seen->icon = box->icon();
            for (QAbstractButton* button : box->buttons()) {
                seen->buttons << ButtonName(box->standardButton(button));
                seen->buttonIcons = seen->buttonIcons || !button->icon().isNull();
            }
            // Button order differs between platforms, so tests compare a sorted list, such as
            // Cancel, OK.
            seen->buttons.sort();
        }
        // The box must offer the answer among its standard buttons, as button() returns null for
        // one it lacks.
        box->button(answer)->click();
    });
    timer->start(5);
}

// ---- FrameworkTest ----------------------------------------------------------------

void FrameworkTest::SetUpTestSuite() { StartWindowSystem(0, nullptr); }

// Each test has a window system of its own: what one leaves in the queue,
// the records or the key state, the next does not meet.
std::string HostName(Host host) { return host == Host::Qt ? "Qt" : "Headless"; }

void FrameworkTest::SetUp()
{
    if (host == Host::Headless) {
        auto made = std::make_unique<HeadlessDriver>();
        // Ownership moves to the window system on the next line; this plain pointer is kept for
        // the input helpers.
        headless = made.get();
        StartWindowSystem(std::move(made));
    } else {
        StartWindowSystem(0, nullptr);
    }
    Log().clear();
    app = std::make_unique<TApplication>("Test", nullptr, nullptr, nullptr, SW_SHOWNORMAL);
}

void FrameworkTest::TearDown()
{
    // Ends the timers parented to the test scope before the windows they act on go away.
    testsupport::EndTestScope();
    app.reset();
    MSG msg;
    // Dispatches what is still queued once the application is gone, ahead of the check that
    // nothing is left over.
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessage(&msg);
    testsupport::ExpectWindowSystemAtRest();
    StopWindowSystem();
}

// A test can pass its own frame object; null makes a plain TestFrame. The closing Pump means that
// the first paints are over when the caller starts counting.
TestFrame* FrameworkTest::MakeFrame(TestFrame* made)
{
    frame = made ? made : new TestFrame;
    app->MainWindow = frame;
    EXPECT_TRUE(frame->Create());
    ShowWindow(frame->HWindow, SW_SHOWNORMAL);
    Pump();
    return frame;
}

TestChild* FrameworkTest::MakeChild(const char* title, bool mayClose)
{
    auto* child = static_cast<TestChild*>(app->MakeWindow(new TestChild(frame, title, mayClose)));
    Pump();
    return child;
}

void FrameworkTest::Pump()
{
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessage(&msg);
}

// Headless uses only the command and Qt only the captions, so a caller must pass ones that match,
// such as "&File", "&New..." and 100.
void FrameworkTest::ChooseMenuItem(const QString& popup, const QString& item, UINT command)
{
    if (headless) {
        PostMessage(frame->HWindow, WM_COMMAND, command, 0);  // what a menu item posts
        return;
    }
    QAction* action = MenuItem(popup, item);
    // A failed assertion returns from this helper only; the calling test goes on.
    ASSERT_NE(action, nullptr) << popup.toStdString() << " > " << item.toStdString();
    action->trigger();
}

void FrameworkTest::CloseBox(TWindow* window)
{
    if (headless)
        headless->Close(window->HWindow);
    else
        SubWindowOf(window)->close();
}

void FrameworkTest::PressCtrlF4(TWindow* window)
{
    if (headless) {
        headless->Key(window->HWindow, VK_F4, true, ControlDown);
        headless->Key(window->HWindow, VK_F4, false, ControlDown);
    } else {
        QTest::keyClick(SurfaceOf(window), Qt::Key_F4, Qt::ControlModifier);
    }
}

QWidget* FrameworkTest::FrameWidget() { return WidgetOfWindow(frame->HWindow); }

QWidget* FrameworkTest::SurfaceOf(TWindow* window) { return WidgetOfWindow(window->HWindow); }

// Null when the window's widget does not sit directly in an MDI sub-window, as with the frame.
QMdiSubWindow* FrameworkTest::SubWindowOf(TWindow* window)
{
    return qobject_cast<QMdiSubWindow*>(SurfaceOf(window)->parentWidget());
}

// Captions are compared with their ampersands: "&File" matches, "File" does not.
QMenu* FrameworkTest::Popup(const QString& popup)
{
    auto* window = qobject_cast<QMainWindow*>(FrameWidget());
    for (QAction* action : window->menuBar()->actions()) {
        if (action->text() == popup)
            return action->menu();
    }
    return nullptr;
}

QAction* FrameworkTest::MenuItem(const QString& popup, const QString& item)
{
    QMenu* menu = Popup(popup);
    if (menu == nullptr)
        return nullptr;
    // The menu is not really opened, so the signal is sent by hand to let its handlers bring the
    // items up to date first.
    emit menu->aboutToShow();
    for (QAction* action : menu->actions()) {
        if (action->text() == item)
            return action;
    }
    return nullptr;
}

namespace {

// Mouse events go to the top-level window, so the point is converted by way of the screen: (5, 5)
// in a widget placed at (30, 80) becomes (35, 85).
QPoint InWindow(QWidget* widget, QPoint at)
{
    QWindow* window = widget->window()->windowHandle();
    return window->mapFromGlobal(widget->mapToGlobal(at));
}

}  // namespace

void FrameworkTest::Press(QWidget* widget, QPoint at)
{
    QTest::mousePress(widget->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier, InWindow(widget, at));
}

void FrameworkTest::Move(QWidget* widget, QPoint at)
{
    QTest::mouseMove(widget->window()->windowHandle(), InWindow(widget, at));
}

void FrameworkTest::Release(QWidget* widget, QPoint at)
{
    QTest::mouseRelease(widget->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier, InWindow(widget, at));
}
