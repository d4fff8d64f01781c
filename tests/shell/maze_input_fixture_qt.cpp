// Keys and the mouse through Qt's own events, on the Qt driver.
#include "maze_input_fixture.h"

#include "platform/qt/widget_of_window.h"
#include "tests/support/test_scope.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

// The widget that stands for the window's client area; it gets the key events and is where mouse
// points are counted from.
QWidget* Surface(TMyMDIChild* window) { return WidgetOfWindow(window->HWindow); }

// The mouse events go to the top-level QWindow, while the point is in the client area of a widget
// somewhere inside it. Going through global coordinates adds the widget's offset, whatever lies
// between the two.
QPoint InWindow(QWidget* widget, POINT at)
{
    QWindow* window = widget->window()->windowHandle();
    return window->mapFromGlobal(widget->mapToGlobal(QPoint(at.x, at.y)));
}

Qt::KeyboardModifiers QtModifiers(uint8_t modifiers)
{
    Qt::KeyboardModifiers qt = Qt::NoModifier;
    if (modifiers & ShiftDown)
        qt |= Qt::ShiftModifier;
    if (modifiers & ControlDown)
        qt |= Qt::ControlModifier;
    if (modifiers & AltDown)
        qt |= Qt::AltModifier;
    if (modifiers & OnKeypad)
        qt |= Qt::KeypadModifier;
    return qt;
}

Qt::MouseButton QtButton(MouseButton button) { return button == MouseButton::Left ? Qt::LeftButton : Qt::RightButton; }

// sendEvent delivers before it returns and does not take the event over, so the event can live on
// the stack.
void SendKey(QWidget* widget, QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent event(type, key, modifiers);
    QCoreApplication::sendEvent(widget, &event);
}

}  // namespace

void MazeInputTest::Key(TMyMDIChild* window, int key, uint8_t modifiers)
{
    // The key's number is passed to Qt unchanged: Qt's codes for letters and digits are their
    // ASCII values, and a HostKey has to match Qt's code in the same way.
    SendKey(Surface(window), QEvent::KeyPress, static_cast<Qt::Key>(key), QtModifiers(modifiers));
    SendKey(Surface(window), QEvent::KeyRelease, static_cast<Qt::Key>(key), QtModifiers(modifiers));
    Pump();
}

void MazeInputTest::ReleaseShift(TMyMDIChild* window)
{
    SendKey(Surface(window), QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
    Pump();
}

void MazeInputTest::Click(TMyMDIChild* window, int row, int column, MouseButton which)
{
    const Qt::MouseButton button = QtButton(which);
    QWidget* surface = Surface(window);
    QWindow* handle = surface->window()->windowHandle();
    const QPoint at = InWindow(surface, CentreOf(window, row, column));
    QTest::mousePress(handle, button, Qt::NoModifier, at);
    // The release must be scheduled before Pump, because Pump does not come back from the drag
    // loop until the release arrives. A right click has no such loop, so its press is handled
    // first and the release sent afterwards.
    if (button == Qt::LeftButton) {
        // The drag loop of a left click waits for the release.
        QTimer::singleShot(10, testsupport::TestScope(),
                           [handle, at] { QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, at); });
        Pump();
    } else {
        Pump();
        QTest::mouseRelease(handle, button, Qt::NoModifier, at);
    }
    Pump();
}

// Needs at least one block, since the press goes to the first.
void MazeInputTest::Drag(TMyMDIChild* window, const std::vector<std::pair<int, int>>& blocks)
{
    QWidget* surface = Surface(window);
    QWindow* handle = surface->window()->windowHandle();
    std::vector<QPoint> path;
    for (const auto& [row, column] : blocks)
        path.push_back(InWindow(surface, CentreOf(window, row, column)));
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, path.front());
    // Each position stays long enough for the loop to see it.
    int when = 0;
    // Four blocks give moves at 30, 60 and 90 ms and the release at 120 ms, at the last block. All
    // the timers are set before Pump, which then stays in the drag loop while they fire.
    for (size_t i = 1; i < path.size(); ++i)
        QTimer::singleShot(when += 30, testsupport::TestScope(),
                           [handle, at = path[i]] { QTest::mouseMove(handle, at); });
    QTimer::singleShot(when + 30, testsupport::TestScope(),
                       [handle, at = path.back()] { QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, at); });
    Pump();
}
