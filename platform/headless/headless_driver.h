// A driver with no host, for tests: a surface is its window's bitmap and
// nothing more, input is what the test injects, and waiting returns at once
// after running the test's next scripted step. Dialog boxes show their
// controls' texts and lists as plain data; message boxes are answered by
// the test. The MDI rules and the dialogs' rules are the window system's:
// this driver only keeps what would be shown (no geometry: tiling and
// cascading do nothing to see).
#pragma once

#include "platform/windows/window_driver.h"

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

class HeadlessDriver : public WindowDriver {
public:
    // ---- What the test does ----------------------------------------------------

    // Mouse input as the host brings it: at `client` in `window`'s client
    // area, the buttons `buttons` (MK_ flags) down afterwards. While a window
    // holds the capture, the mouse is its, in its own coordinates.
    void Mouse(HWND window, UINT message, POINT client, WPARAM buttons);
    // A key (a virtual-key code) pressed or let go with the modifiers `keys`.
    void Key(HWND window, WPARAM virtualKey, bool down, uint8_t keys = 0);
    // The buttons change where the program hears nothing of it (a release
    // over another program's window).
    void SetButtons(WPARAM buttons) { buttons_ = buttons; }
    // The close box of `window`: a request its WM_CLOSE decides.
    void Close(HWND window);
    // A click on the MDI child `child`'s frame, which makes it active.
    void ClickChild(HWND child);

    // Each wait runs the next step; with none left, a wait without end
    // posts WM_QUIT and marks the run starved (a test that forgot a step).
    void Then(std::function<void()> step) { steps_.push_back(std::move(step)); }
    bool Starved() const { return starved_; }

    // What a running dialog's control shows, and the user's acts on it: typing
    // replaces an edit's text, as much as its limit lets in; choosing an entry
    // of a list box; a click is a BN_CLICKED, Enter and Esc are the keys. The
    // window system decides what each does.
    struct Control {
        int id = 0;
        std::string text;
        bool enabled = true, edit = false, listBox = false;
        int limit = 0;  // bytes, 0: none
        std::vector<std::string> entries;
        int selected = -1;
    };
    Control* ControlOf(HWND dialog, int id);
    // The dialog's first edit control, or null.
    Control* FirstEdit(HWND dialog);
    void Type(HWND dialog, int id, const std::string& text);
    void Choose(HWND dialog, int id, int index);
    void Click(HWND dialog, int id);
    void PressEnter(HWND dialog);
    void PressEscape(HWND dialog);
    // What runs each dialog once its procedure has had WM_INITDIALOG; a
    // dialog it leaves running is cancelled.
    std::function<void(HWND dialog, const std::string& caption)> onDialog;

    // A message box shown, and how the test answers it (by default the
    // box's first button: OK or Yes).
    struct Box {
        std::string text, caption;
        UINT type;
    };
    std::vector<Box> boxes;
    std::function<int(const Box&)> answerBox;

    // How often each window's changed pixels were presented.
    int Presents(HWND window) const;
    std::string CaptionOf(HWND window);

    // ---- The driver: what it does of WindowDriver's; the rest shows nothing -----

    std::unique_ptr<DriverWindow> Make(HWND window, const NewWindow& what) override;
    void Unmake(std::unique_ptr<DriverWindow> shown) override;
    void SetCaption(HWND window, LPCSTR text) override;
    bool Show(HWND window, int showCommand) override;
    bool IsMinimized(HWND window) override;
    SurfaceSize SizeOf(HWND window) override;
    void Present(HWND window, const PixelArea& area, bool now) override;

    void Wait(int timeoutMs, WaitEnds ends) override;

    POINT PointerPosition() override { return pointer_; }
    POINT ScreenToClient(HWND window, POINT screen) override;
    InputState InputDown() override { return {buttons_, modifiers_}; }

    void RunDialog(HWND dialog, bool focusFirst) override;
    void ShowControl(HWND dialog, int id, const ControlState& state, ControlChange change) override;
    int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) override;
    BOOL WinHelp(HWND owner, LPCSTR helpFile, UINT command, DWORD data) override;

private:
    std::deque<std::function<void()>> steps_;
    bool starved_ = false;
    POINT pointer_{0, 0};
    WPARAM buttons_ = 0;
    uint8_t modifiers_ = 0;
};
