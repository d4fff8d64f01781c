// What the window system asks of the host it runs on. The core keeps the
// windows, the queue, the pixels and their rules; a driver shows them and
// brings the host's input in as queued messages. platform/qt/ is the driver
// of the real program; platform/headless/headless_driver.h the one most tests run on.
//
// StartWindowSystem installs one driver for the whole window system. The
// driver is told of each window when it is made, by its handle, and keeps
// what it needs for it in a DriverWindow that the window's record owns.
#pragma once

#include "platform/graphics/bitmap.h"
#include "platform/windows/dialog_controls.h"
#include "platform/winservices.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class AccessibleTable;
struct PrintOutcome;
struct ScrollBarState;
struct VectorPicture;
struct DialogResource;
struct MenuResource;

// What a driver keeps for one window: its widgets, say.
class DriverWindow {
public:
    virtual ~DriverWindow() = default;
};

enum class WindowKind { Frame, MDIClient, MDIChild, Surface, Dialog };

// ---- What a driver may ask of the window system (window_record.cpp) ------------

// The driver's part of a live window of the kind `kind`, as the driver's own
// type; null for 0, a destroyed or a foreign window, or another kind.
DriverWindow* DriverWindowOf(HWND window, WindowKind kind);
// The same, of any kind.
DriverWindow* DriverWindowOf(HWND window);
template <class Shown>
Shown* ShownAs(HWND window)
{
    return static_cast<Shown*>(DriverWindowOf(window));
}
template <class Shown>
Shown* ShownAs(HWND window, WindowKind kind)
{
    return static_cast<Shown*>(DriverWindowOf(window, kind));
}
// The window that `window` lies inside (a client's frame, a child's
// client), or 0; and the top-level window it lies in.
HWND ParentWindow(HWND window);
HWND TopLevelWindow(HWND window);
// What a surface holds for assistive technology, or null.
AccessibleTable* AccessibleTableOf(HWND window);
class WindowDriver;
// The running window system's driver, or null.
WindowDriver* RunningDriver();
// As in window_system.h: a window system on `driver`, ending any that runs.
HINSTANCE StartWindowSystem(std::unique_ptr<WindowDriver> driver);
// The instance handle that StartWindowSystem gave.
HINSTANCE WindowSystemInstance();

// What changed in a surface's description for assistive technology.
struct AccessibleChange {
    enum Kind : uint8_t {
        Described,  // the description was set or taken away
        Cell,       // the state of the cell at `row`, `column`
        AllCells,   // any cell, as `words` say
        Focus,      // the focus cell moved, or came or went
        News,       // `words` to tell where the user is
    } kind;
    int row = 0, column = 0;
    LPCSTR words = "";
};

// A client area: its size in logical pixels, and the pixel ratio of the
// screen it is on.
struct SurfaceSize {
    int width = 0;
    int height = 0;
    double ratio = 1.0;
};

// What a new window is, for the driver that shows it.
struct NewWindow {
    WindowKind kind;
    HWND parent = nullptr;  // a client's frame, a child's client, a dialog's owner
    LPCSTR caption = nullptr;
    // A child's: the how-manyth made in its client, for the cascade of new
    // children, and its size.
    int place = 0;
    SurfaceSize size = {};
    const DialogResource* dialogTemplate = nullptr;  // a dialog's
};

// What ends a wait, besides a wake and its time.
enum class WaitEnds : uint8_t {
    OnMessage,   // only a message queued or a paint falling due
    OnInputToo,  // pointer input too: a drag loop waits so, as nothing else can change what it sees
};

// The buttons and modifiers down now: `buttons` as a mouse message's wParam
// (MK_SHIFT and MK_CONTROL among them), `modifiers` as a message's key state
// (KeyState).
struct InputState {
    WPARAM buttons = 0;
    uint8_t modifiers = 0;
};

// How an MDI client lays its children out.
enum class Arrangement : uint8_t {
    Tile,     // side by side, filling the client area, none maximised
    Cascade,  // the children the core lists, each down and to the right of the one behind
    Icons,    // the minimised children's icons in rows along the bottom
};

// What every driver must do is pure; what only shows something has a
// default that shows nothing, as a host without a screen does (Qt's own
// platform windows are written so), and such a driver writes out only what
// it does.
class WindowDriver {
public:
    virtual ~WindowDriver() = default;

    // ---- Surfaces ------------------------------------------------------------
    // What shows a new window, whose record exists; null when the host
    // cannot make it. A dialog's is not shown until RunDialog.
    virtual std::unique_ptr<DriverWindow> Make(HWND window, const NewWindow& what) = 0;
    // Takes away what showed a destroyed window, and with it the windows
    // inside it; their records are gone already.
    virtual void Unmake(std::unique_ptr<DriverWindow> shown) = 0;
    virtual void SetCaption(HWND window, LPCSTR text) = 0;
    // Shows the window as the command says; returns whether it was visible before.
    virtual bool Show(HWND window, int showCommand) = 0;
    // Whether a window that is no MDI child is minimised (by the user).
    virtual bool IsMinimized(HWND window) = 0;
    // A window's client area; an MDI client's, the room for its children.
    virtual SurfaceSize SizeOf(HWND window) = 0;
    // Part of the window's bitmap has changed (logical pixels): the screen
    // shows it now, or at the host's next paint.
    virtual void Present(HWND window, const PixelArea& area, bool now) = 0;

    // ---- Scroll bars ---------------------------------------------------------
    // The window's bar (SB_HORZ, SB_VERT) now stands as `state` says, hidden
    // when it does not show (ScrollBarState::Shown). The window system counts
    // a bar that shows out of the client area, along the right or the bottom
    // edge of what SizeOf measures; the user's acts on it come as WM_HSCROLL
    // and WM_VSCROLL.
    virtual void ShowScrollBar(HWND /*window*/, int /*bar*/, const ScrollBarState& /*state*/) {}
    // How thick a bar is, in logical pixels.
    virtual int ScrollBarThickness() { return 16; }

    // ---- Waiting ---------------------------------------------------------------
    // Lets the host run until Wake or until `timeoutMs` has passed (never,
    // when negative), turning its input into queued messages meanwhile; with
    // WaitEnds::OnInputToo, pointer input that reaches the host ends it too.
    virtual void Wait(int timeoutMs, WaitEnds ends) = 0;
    virtual void Wake() {}

    // ---- Pointer and keyboard --------------------------------------------------
    // Where the pointer is, in screen coordinates.
    virtual POINT PointerPosition() = 0;
    virtual POINT ScreenToClient(HWND window, POINT screen) = 0;
    // The buttons and modifiers down now.
    virtual InputState InputDown() = 0;
    // The host sends the pointer to `window` until ReleasePointer, where it
    // gives ordinary windows such a grab.
    virtual void GrabPointer(HWND /*window*/) {}
    virtual void ReleasePointer() {}

    // ---- The MDI client --------------------------------------------------------
    // The window system decides; these show what it decided.
    // `child` (0: none) is the active child of `client` now, on top.
    virtual void ShowActiveChild(HWND /*client*/, HWND /*child*/) {}
    // Lays the children out as `arrangement` says; a cascade lays out
    // `backToFront`, the last one on top, and the others take no list.
    virtual void ArrangeChildren(HWND /*client*/, Arrangement /*arrangement*/,
                                 const std::vector<HWND>& /*backToFront*/) {}
    virtual void ShowSystemMenu(HWND /*child*/) {}

    // ---- Menus -----------------------------------------------------------------
    virtual BOOL SetFrameMenu(HWND /*frame*/, const MenuResource& /*menu*/) { return TRUE; }
    // The popup at `position` of the frame's menu bar lists the client's
    // children whenever it opens (window_list.h says what it lists); the
    // client's record holds the first command and what was listed.
    virtual BOOL MDISetMenu(HWND /*client*/, int /*position*/) { return TRUE; }

    // ---- Dialog boxes, message boxes, help ----------------------------------------
    // Shows the dialog modally until CloseDialog, the focus on its first tab
    // stop if `focusFirst`.
    virtual void RunDialog(HWND dialog, bool focusFirst) = 0;
    virtual void CloseDialog(HWND /*dialog*/) {}
    // The control `id` of a dialog that runs now holds `state`, of which
    // `change` is the part to show (or the act to show it by). What the user
    // changes comes back as a report (driver_reports.h).
    virtual void ShowControl(HWND dialog, int id, const ControlState& state, ControlChange change) = 0;
    virtual int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) = 0;
    virtual BOOL WinHelp(HWND owner, LPCSTR helpFile, UINT command, DWORD data) = 0;

    // ---- Dropped files, assistive technology ---------------------------------------
    virtual void DragAcceptFiles(HWND /*window*/, BOOL /*accept*/) {}
    // What changed in a surface's description (accessibility.h), which the
    // record holds: the driver tells assistive technology.
    virtual void NotifyAccessible(HWND /*window*/, const AccessibleChange& /*change*/) {}

    // ---- The clipboard ---------------------------------------------------------
    // As the services in clipboard.h. A driver that has no clipboard of the
    // host's keeps what is put on it to itself, as these do.
    virtual BOOL SetClipboard(const Bitmap& picture, const std::string& text);
    virtual BOOL ClipboardText(std::string* text);

    // ---- Printing ----------------------------------------------------------------
    // As PrintPictures in printing.h. A driver with no host's printers has
    // none to offer, as this one says.
    virtual PrintOutcome Print(HWND owner, const std::string& title, const std::vector<VectorPicture>& pages);

private:
    Bitmap ownPicture_;
    std::string ownText_;
    bool ownHolds_ = false;
};
