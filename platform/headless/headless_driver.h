// A driver with no host, for tests: a surface is its window's bitmap and
// nothing more, input is what the test injects, and waiting returns at once
// after running the test's next scripted step. Dialog boxes keep their
// controls' texts and lists as plain data; message boxes are answered by
// the test. The MDI client is a small model of its own: children in the
// order made, in the order they lie, the active one, and which are
// minimised or maximised, the order they were active in (no geometry:
// tiling and cascading only restore).
#pragma once

#include "platform/windows/window_driver.h"

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

class HeadlessDriver final : public WindowDriver {
public:
    // ---- What the test does ----------------------------------------------------

    // Mouse input as the host brings it: at `client` in `window`'s client
    // area, the buttons `buttons` (MK_ flags) down afterwards. While a window
    // holds the capture, the mouse is its, in its own coordinates.
    void Mouse(HWND window, UINT message, POINT client, WPARAM buttons);
    // A key (a virtual-key code) pressed or let go with the modifiers `keys`.
    void Key(HWND window, WPARAM virtualKey, bool down, uint8_t keys = 0);
    void SetModifiers(uint8_t keys) { modifiers_ = keys; }
    // The buttons change where the program hears nothing of it (a release
    // over another program's window).
    void SetButtons(WPARAM buttons) { buttons_ = buttons; }
    // The close box of `window`: a request its WM_CLOSE decides.
    void Close(HWND window);

    // Each wait runs the next step; with none left, a wait without end
    // posts WM_QUIT and marks the run starved (a test that forgot a step).
    void Then(std::function<void()> step) { steps_.push_back(std::move(step)); }
    bool Starved() const { return starved_; }

    // What a running dialog's control holds, and the user's acts on it: typing
    // replaces an edit's text (EN_CHANGE), a click goes to the procedure
    // (BN_CLICKED), and one it does not handle ends the dialog.
    struct Control {
        int id = 0;
        std::string text;
        bool enabled = true, edit = false, listBox = false, notifies = false;
        int limit = 0;  // bytes, 0: none
        std::vector<std::string> entries;
        int selected = -1;
    };
    Control* ControlOf(HWND dialog, int id);
    // The dialog's first edit control, or null.
    Control* FirstEdit(HWND dialog);
    bool DialogRunning(HWND dialog);
    void Type(HWND dialog, int id, const std::string& text);
    void Click(HWND dialog, int id);
    void SelectEntry(HWND dialog, int id, int index, bool doubleClick);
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
    std::vector<std::string> helpShown;  // the help files asked for

    // How often each window's changed pixels were presented.
    int Presents(HWND window) const;
    std::string CaptionOf(HWND window);

    // ---- The driver --------------------------------------------------------------

    std::unique_ptr<DriverWindow> MakeFrame(HWND frame, LPCSTR caption) override;
    std::unique_ptr<DriverWindow> MakeSurface(HWND surface, LPCSTR caption) override;
    std::unique_ptr<DriverWindow> MakeMDIClient(HWND client, HWND frame) override;
    std::unique_ptr<DriverWindow> MakeMDIChild(HWND child, HWND client, LPCSTR caption, int place) override;
    void Unmake(std::unique_ptr<DriverWindow> shown) override;
    void SetCaption(HWND window, LPCSTR text) override;
    bool Show(HWND window, int showCommand) override;
    bool IsShown(HWND window) override;
    bool IsMinimized(HWND window) override;
    SurfaceSize SizeOf(HWND window) override;
    void Present(HWND window, const PixelArea& area, bool now) override;

    void Wait(int timeoutMs) override;
    void Wake() override {}

    POINT PointerPosition() override { return pointer_; }
    POINT ScreenToClient(HWND window, POINT screen) override;
    WPARAM MouseButtonsDown() override { return buttons_; }
    uint8_t ModifiersDown() override { return modifiers_; }
    void GrabPointer(HWND) override {}
    void ReleasePointer() override {}

    HWND MDIGetActive(HWND client, BOOL* maximized) override;
    void MDIActivate(HWND client, HWND child) override;
    void MDINext(HWND client) override;
    void MDITile(HWND client) override;
    void MDICascade(HWND client) override;
    void MDIIconArrange(HWND) override {}
    std::vector<HWND> MDIGetChildren(HWND client) override;
    std::vector<HWND> MDIGetChildrenFrontToBack(HWND client) override;
    BOOL MDIShowSystemMenu(HWND client) override;
    void HandOnActivation(HWND child) override;
    void BeginDestroyingWindows() override { ++batches_; }
    void EndDestroyingWindows() override;

    BOOL SetFrameMenu(HWND, const MenuResource&) override { return TRUE; }
    BOOL MDISetMenu(HWND, int) override { return TRUE; }

    int RunDialog(HWND dialog, HWND owner, const DialogResource& dialogTemplate, DLGPROC procedure) override;
    BOOL EndDialog(HWND dialog, int result) override;
    BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text) override;
    int GetDlgItemText(HWND dialog, int id, LPSTR text, int size) override;
    BOOL SetDlgItemFocus(HWND dialog, int id) override;
    BOOL EnableDlgItem(HWND dialog, int id, BOOL enable) override;
    BOOL LimitDlgItemText(HWND dialog, int id, int bytes) override;
    BOOL SelectDlgItemText(HWND dialog, int id) override;
    int ListBoxAddString(HWND dialog, int id, LPCSTR text) override;
    BOOL ListBoxReset(HWND dialog, int id) override;
    int ListBoxGetCount(HWND dialog, int id) override;
    int ListBoxGetCurSel(HWND dialog, int id) override;
    BOOL ListBoxSetCurSel(HWND dialog, int id, int index) override;
    int ListBoxGetTextLength(HWND dialog, int id, int index) override;
    int ListBoxGetText(HWND dialog, int id, int index, LPSTR text, int size) override;
    // Headless lists have no width: TRUE for a list box.
    BOOL ListBoxFitWidth(HWND dialog, int id) override;
    BOOL SetDlgItemPath(HWND dialog, int id, LPCSTR path) override { return SetDlgItemText(dialog, id, path); }
    int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) override;
    BOOL WinHelp(HWND owner, LPCSTR helpFile, UINT command, DWORD data) override;

    void DragAcceptFiles(HWND, BOOL) override {}
    BOOL SetWindowAccessibleTable(HWND, AccessibleTable*) override { return TRUE; }
    void NotifyAccessibleCellChanged(HWND, int, int) override {}
    void NotifyAccessibleTableChanged(HWND, LPCSTR) override {}
    void NotifyAccessibleFocusChanged(HWND) override {}
    void NotifyAccessibleNews(HWND, LPCSTR) override {}

private:
    struct Dialog {
        DLGPROC procedure = nullptr;
        std::vector<Control> controls;
        bool ended = false;
        int result = 0;
    };
    Dialog* DialogOf(HWND dialog);
    void Command(HWND dialog, int id, WORD notification);

    std::deque<std::function<void()>> steps_;
    bool starved_ = false;
    POINT pointer_{0, 0};
    WPARAM buttons_ = 0;
    uint8_t modifiers_ = 0;
    std::map<HWND, Dialog> dialogs_;
    // Batches of windows being destroyed, and the clients whose active child
    // went meanwhile.
    int batches_ = 0;
    std::vector<HWND> clientsToActivate_;
};
