#include "maze_input_fixture.h"

#include "framework/tapplication.h"
#include "platform/qt/widget_of_window.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

QWidget* Surface(TMyMDIChild* window) { return WidgetOfWindow(window->HWindow); }

QPoint InWindow(QWidget* widget, QPoint at)
{
    QWindow* window = widget->window()->windowHandle();
    return window->mapFromGlobal(widget->mapToGlobal(at));
}

void SendKey(QWidget* widget, QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent event(type, key, modifiers);
    QCoreApplication::sendEvent(widget, &event);
}

}  // namespace

// As the application's loop does: the main window sees each message first.
void MazeInputTest::Pump()
{
    TApplication* application = GetApplicationObject();
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TWindow* main = application ? application->MainWindow : nullptr;
        if (main == nullptr || !main->PreProcessMsg(msg))
            DispatchMessage(&msg);
    }
}

void MazeInputTest::Key(TMyMDIChild* window, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    SendKey(Surface(window), QEvent::KeyPress, key, modifiers);
    SendKey(Surface(window), QEvent::KeyRelease, key, modifiers);
    Pump();
}

void MazeInputTest::ReleaseShift(TMyMDIChild* window)
{
    SendKey(Surface(window), QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
    Pump();
}

void MazeInputTest::Keys(TMyMDIChild* window, const std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>& keys)
{
    for (const auto& [key, modifiers] : keys)
        Key(window, key, modifiers);
}

QPoint MazeInputTest::CentreOf(TMyMDIChild* window, int row, int column)
{
    const int size = window->maz.GetSize();
    return QPoint(column * size + size / 2, row * size + size / 2);
}

void MazeInputTest::Click(TMyMDIChild* window, int row, int column, Qt::MouseButton button)
{
    QWidget* surface = Surface(window);
    QWindow* handle = surface->window()->windowHandle();
    const QPoint at = InWindow(surface, CentreOf(window, row, column));
    QTest::mousePress(handle, button, Qt::NoModifier, at);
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
    for (size_t i = 1; i < path.size(); ++i)
        QTimer::singleShot(when += 30, testsupport::TestScope(),
                           [handle, at = path[i]] { QTest::mouseMove(handle, at); });
    QTimer::singleShot(when + 30, testsupport::TestScope(),
                       [handle, at = path.back()] { QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, at); });
    Pump();
}

COLORREF MazeInputTest::Pixel(TMyMDIChild* window, int x, int y)
{
    HDC dc = GetDC(window->HWindow);
    const COLORREF pixel = GetPixel(dc, x, y);
    ReleaseDC(window->HWindow, dc);
    return pixel;
}

std::vector<COLORREF> MazeInputTest::BlockPixels(TMyMDIChild* window, int row, int column)
{
    const int size = window->maz.GetSize();
    std::vector<COLORREF> pixels;
    HDC dc = GetDC(window->HWindow);
    for (int y = row * size; y < (row + 1) * size; ++y) {
        for (int x = column * size; x < (column + 1) * size; ++x)
            pixels.push_back(GetPixel(dc, x, y));
    }
    ReleaseDC(window->HWindow, dc);
    return pixels;
}

std::vector<std::string> MazeInputTest::ShownRows(TMyMDIChild* window)
{
    std::vector<std::string> rows;
    HDC dc = GetDC(window->HWindow);
    for (int i = 0; i < window->maz.GetBlocks(); ++i) {
        std::string row;
        for (int j = 0; j < window->maz.GetBlocks(); ++j) {
            const QPoint at = CentreOf(window, i, j);
            const COLORREF pixel = GetPixel(dc, at.x(), at.y());
            row += pixel == WallColor ? '1' : pixel == RGB(255, 255, 255) ? '0' : '?';
        }
        rows.push_back(row);
    }
    ReleaseDC(window->HWindow, dc);
    return rows;
}
