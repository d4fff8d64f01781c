// The driver of the real program: the window system's windows on Qt
// widgets, its waiting in Qt's event loop, its dialogs, menus, message
// boxes and help on Qt's. Each file of this folder implements its part of
// the driver and nothing else.
#pragma once

#include "platform/qt/widget_of_window.h"
#include "platform/window_manager.h"
#include "platform/windows/window_driver.h"

#include <QElapsedTimer>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <Qt>

#include <memory>
#include <unordered_map>

class QEventLoop;
class QImage;
class QMenu;
class QObject;
class QWidget;

class QtDriver;

// The widgets behind a window; the driver knows the window of each widget
// for as long as it lives.
struct QtWindow : DriverWindow {
    QtWindow(HWND window, QWidget* widget, QWidget* outer);
    ~QtWindow() override;
    QtWindow(const QtWindow&) = delete;
    QtWindow& operator=(const QtWindow&) = delete;
    QWidget* widget;  // what WidgetOfWindow gives
    QWidget* outer;   // the widget to show, caption and delete
    // MDI clients only: the frame's popup that lists the children.
    QPointer<QMenu> windowMenu;

private:
    QtDriver* driver_;
};

// The widget that stands for the window, and the one to show; with `kind`,
// only for a window of that kind.
QWidget* OuterOf(HWND window);
QWidget* WidgetOfKind(HWND window, WindowKind kind);

class QtDriver final : public WindowDriver {
public:
    // Needs the widget application (window_system.cpp makes it).
    QtDriver();
    ~QtDriver() override;
    QtDriver(const QtDriver&) = delete;
    QtDriver& operator=(const QtDriver&) = delete;

    // The running Qt driver, or null.
    static QtDriver* Running();
    // The window a widget made for one stands for, or 0 (surfaces.cpp).
    HWND WindowOf(const QWidget* widget) const;
    void NoteWidget(const QWidget* widget, HWND window) { windowOfWidget_[widget] = window; }
    void ForgetWidget(const QWidget* widget) { windowOfWidget_.erase(widget); }

    std::unique_ptr<DriverWindow> Make(HWND window, const NewWindow& what) override;
    void Unmake(std::unique_ptr<DriverWindow> shown) override;
    void SetCaption(HWND window, LPCSTR text) override;
    bool Show(HWND window, int showCommand) override;
    bool IsMinimized(HWND window) override;
    SurfaceSize SizeOf(HWND window) override;
    void Present(HWND window, const PixelArea& area, bool now) override;

    void ShowScrollBar(HWND window, int bar, const ScrollBarState& state) override;
    int ScrollBarThickness() override;

    void Wait(int timeoutMs, WaitEnds ends) override;
    void Wake() override;

    POINT PointerPosition() override;
    POINT ScreenToClient(HWND window, POINT screen) override;
    InputState InputDown() override;
    void GrabPointer(HWND window) override;
    void ReleasePointer() override;

    void ShowActiveChild(HWND client, HWND child) override;
    void ArrangeChildren(HWND client, Arrangement arrangement, const std::vector<HWND>& backToFront) override;
    void ShowSystemMenu(HWND child) override;

    BOOL SetFrameMenu(HWND frame, const MenuResource& menu) override;
    BOOL MDISetMenu(HWND client, int position) override;

    void RunDialog(HWND dialog, bool focusFirst) override;
    void CloseDialog(HWND dialog) override;
    void ShowControl(HWND dialog, int id, const ControlState& state, ControlChange change) override;
    int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) override;
    BOOL WinHelp(HWND owner, LPCSTR helpFile, UINT command, DWORD data) override;

    void DragAcceptFiles(HWND window, BOOL accept) override;
    void NotifyAccessible(HWND window, const AccessibleChange& change) override;

    BOOL SetClipboard(const Bitmap& picture, const std::string& text) override;
    BOOL ClipboardText(std::string* text) override;

    PrintOutcome Print(HWND owner, const std::string& title, const std::vector<VectorPicture>& pages) override;

    // ---- Each part's state, for as long as the driver runs ----------------------
    // The queue's waits (event_wait.cpp): the innermost, whether pointer
    // input ends it, and whether it has been told to end.
    QEventLoop* waitingLoop = nullptr;
    bool waitingForInput = false;
    bool waitingLoopWoken = false;
    // The pointer (pointer_grab.cpp): where it was last seen, once it has
    // been, and the widget that grabs it.
    bool pointerSeen = false;
    QPoint lastPointer;
    QPointer<QWidget> grabbing;
    // The help window (winhelp.cpp), and what watches for Alt presses that
    // come late to the menu bars (menu_bar.cpp).
    QPointer<QWidget> helpWindow;
    QObject* lateAltPresses = nullptr;
    // What tells assistive technology of the focused cell (accessible_table.cpp).
    QObject* focusCellTeller = nullptr;
    // News told while the keyboard was on its way back to a maze window, and
    // when: said again at the focused cell once it is back (accessible_table.cpp).
    QString newsForFocus;
    QElapsedTimer newsForFocusTold;
    // The parent of the driver's event filters on the application and the
    // context of its connections to the application's signals: they go
    // with the driver.
    QObject* Hooks() const { return hooks_.get(); }

private:
    // What Make makes for each kind (surfaces.cpp, mdi_area.cpp, dialog_box.cpp).
    std::unique_ptr<DriverWindow> MakeFrame(HWND window, LPCSTR caption);
    std::unique_ptr<DriverWindow> MakeSurface(HWND window, LPCSTR caption);
    std::unique_ptr<DriverWindow> MakeMDIClient(HWND client, HWND frame);
    std::unique_ptr<DriverWindow> MakeMDIChild(HWND child, HWND client, LPCSTR caption, int place, SurfaceSize size);
    std::unique_ptr<DriverWindow> MakeDialog(HWND dialog, HWND owner, const DialogResource& dialogTemplate);

    std::unordered_map<const QWidget*, HWND> windowOfWidget_;
    std::unique_ptr<QObject> hooks_;
};

// ---- The queue's side in Qt (event_wait.cpp) -----------------------------------

void PostInputMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, Qt::KeyboardModifiers modifiers);
uint8_t KeyStateOf(Qt::KeyboardModifiers modifiers);
// Ends a wait in GetMessage or PeekMessage, so a new paint or message is seen.
void WakeMessageWait();
// Ends a wait that pointer input ends too (WaitEnds::OnInputToo), as pointer input does.
void WakeInputWait();
// Has the event loops of modal dialogs and message boxes dispatch the
// program's paints and other messages that are not input, for as long as
// `hooks` lives.
void DispatchDuringModalLoops(QObject* hooks);

// ---- Pixels (windows.cpp) ------------------------------------------------------

// The backing store as an image over the same pixels, not a copy.
QImage ImageOfBitmap(const Bitmap& bitmap);

// ---- The window system (window_system.cpp) ----------------------------------

// True once a widget application exists, so that windows can be shown.
bool WidgetApplicationRunning();

// ---- The pointer (pointer.cpp) ----------------------------------------------

void NotePointerPosition(const QPoint& global);

// ---- Activation (modal_activation.cpp) --------------------------------------

// Activating a window that a modal dialog or message box blocks activates
// the topmost modal window instead.
void KeepActivationWithModalWindows(QObject* hooks);

// A key that comes to a window Qt does not count as active yet makes it
// active, so that its access keys work (keyed_activation.cpp).
void ActivateWindowsThatGetKeys(QObject* hooks);

// ---- Screen readers (accessible_child_frame.cpp) ------------------------------

// An MDI child's frame is described as a part of the program's window.
void DescribeChildFramesAsParts();
// A key for a minimised child is answered "minimised" (minimised_child_keys.cpp).
void TellKeysOfMinimisedChildren(QObject* hooks);

// ---- Help (winhelp.cpp) -------------------------------------------------------

// F1 in the modal window `modal`, owned by `owner`, posts WM_HELP to the
// top-level window that owner lies in.
void PostHelpOnF1(QWidget* modal, HWND owner);

// ---- Input while a window holds the capture (captured_input.cpp) -------------

// Keys wait in the queue, and mouse input anywhere is the capture's.
void WatchCapturedInput(QObject* hooks);
