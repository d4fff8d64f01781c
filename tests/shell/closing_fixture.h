// Closing maze windows: a fixture that opens, edits and pumps, for the
// tests of what counts as a change and of what closing asks.
#pragma once

#include "shell_fixture.h"

#include "framework/tmdiclient.h"
#include "platform/window_manager.h"

inline const char* const Unwritable = "/proc/vexo-no-such-folder/lost.maz";

class Closing : public ShellTest {
protected:
    // Toggles block (i, j) as a click on it does.
    static void Toggle(TMyMDIChild* child, int16_t i, int16_t j)
    {
        const int16_t size = child->maz.GetSize();
        HDC dc = GetDC(child->HWindow);
        child->maz.ClickMaze(POINT{static_cast<int16_t>(i * size + 1), static_cast<int16_t>(j * size + 1)}, dc);
        ReleaseDC(child->HWindow, dc);
    }

    static void Grow(TMyMDIChild* child)
    {
        const MSG msg{child->HWindow, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5), 0, {0, 0}};
        DispatchMessage(&msg);
    }

    // File > Open of `name` in the scratch directory; a missing name makes a
    // blank maze of that name.
    TMyMDIChild* Open(const std::string& name)
    {
        driver.Type("File Open", Scratch(name));
        Choose(CM_MENUOPEN);
        return Children().empty() ? nullptr : Children().back();
    }

    // Takes and dispatches what is waiting, as the application's loop does,
    // but leaves a quit message for the loop.
    void Pump()
    {
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, WM_QUIT - 1, PM_REMOVE) ||
               PeekMessage(&msg, nullptr, WM_QUIT + 1, UINT_MAX, PM_REMOVE)) {
            if (!Frame()->PreProcessMsg(msg))
                DispatchMessage(&msg);
        }
    }

    bool QuitPosted()
    {
        Pump();
        MSG msg;
        return PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE) != FALSE;
    }

    std::vector<std::string> BoxTexts() const
    {
        std::vector<std::string> texts;
        for (const BoxSeen& box : driver.boxes)
            texts.push_back(box.text);
        return texts;
    }
};
