// What the input fixture does on either driver: the loop, where blocks lie,
// and what the window's pixels show.
#include "maze_input_fixture.h"

#include "framework/tapplication.h"

// As the application's loop does: the main window sees each message first.
void MazeInputTest::Pump()
{
    // A test may pump without an application or a main window; messages are then dispatched
    // directly.
    TApplication* application = GetApplicationObject();
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // Read anew for each message, since handling the one before may have changed it.
        TWindow* main = application ? application->MainWindow : nullptr;
        if (main == nullptr || !main->PreProcessMsg(msg))
            DispatchMessage(&msg);
    }
}

// Key pumps after each stroke, so a stroke is fully handled before the next one is given.
void MazeInputTest::Keys(TMyMDIChild* window, const std::vector<Keystroke>& keys)
{
    for (const auto& [key, modifiers] : keys)
        Key(window, key, modifiers);
}

// The row gives y and the column x. At size 20, row 2 and column 1 give (30, 50); an odd size
// rounds down, so 7 adds 3.
POINT MazeInputTest::CentreOf(TMyMDIChild* window, int row, int column)
{
    const int size = window->maz.GetSize();
    return POINT{static_cast<int16_t>(column * size + size / 2), static_cast<int16_t>(row * size + size / 2)};
}

COLORREF MazeInputTest::Pixel(TMyMDIChild* window, int x, int y)
{
    HDC dc = GetDC(window->HWindow);
    const COLORREF pixel = GetPixel(dc, x, y);
    ReleaseDC(window->HWindow, dc);
    return pixel;
}

// The result holds size times size pixels; the one at (x, y) within the block is at index y * size
// + x.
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
    // One DC serves all the reads and is given back after the last row.
    for (int i = 0; i < window->maz.GetBlocks(); ++i) {
        std::string row;
        for (int j = 0; j < window->maz.GetBlocks(); ++j) {
            const POINT at = CentreOf(window, i, j);
            const COLORREF pixel = GetPixel(dc, at.x, at.y);
            row += pixel == WallColor ? '1' : pixel == RGB(255, 255, 255) ? '0' : '?';
        }
        rows.push_back(row);
    }
    ReleaseDC(window->HWindow, dc);
    return rows;
}
