// The window object: one on-screen window and the object that answers for it.
#pragma once

#include "framework/response_table.h"
#include "platform/winservices.h"

#include <vector>

class TApplication;

class TWindow {
public:
    TWindow(TWindow* AParent, LPCSTR ATitle);
    virtual ~TWindow();
    TWindow(const TWindow&) = delete;
    TWindow& operator=(const TWindow&) = delete;

    // Makes the title a copy of ATitle (unless it already is the title) and
    // shows it as the caption if the window exists.
    void SetCaption(LPCSTR ATitle);

    virtual void Paint(HDC PaintDC, PAINTSTRUCT& PaintInfo);
    // Whether this window, apart from those it owns, may close now; a window
    // with something to lose asks here.
    virtual bool CanClose();

    // Whether this window and every window it owns may close: the owned ones
    // are asked first, in ClosingOrder and each with its own, then this one.
    // The first refusal ends the asking.
    bool MayClose();
    // The owned windows in the order MayClose asks them: oldest first.
    virtual std::vector<TWindow*> ClosingOrder();

    // Called while the window is being created, once HWindow exists.
    virtual void SetupWindow();

    // Makes the on-screen window; false when it could not be made. A window
    // whose parent has an MDI client (an MDI frame) becomes a child in that
    // client; one without a parent is a top-level window of its own.
    virtual bool Create();

    // Looks the message or command up in the class's response table.
    virtual bool Respond(ResponseKind kind, UINT id, TMessage& msg);

    // The window that a menu command chosen in this window goes to first (it
    // then goes up through the parents until one answers): this window.
    virtual TWindow* CommandTarget();

    // The MDI client in which the windows this one owns are made as
    // children, or 0 when it has none.
    virtual HWND ChildClientWindow();

    // Offered each message the application takes from the queue before it is
    // dispatched; true when it has been acted on and is not to be dispatched.
    virtual bool PreProcessMsg(const MSG& msg);

    // If this window and every window it owns may close (MayClose), destroys
    // the window; the object is deleted with it. The main window's object
    // stays with the application: its window is destroyed and the quit
    // message (0) posted.
    void CloseWindow();

    // Destroys the on-screen window after deleting the window objects it owns;
    // the object itself stays.
    void Destroy();

    // Makes a child of an MDI client the active child, in front of the others
    // (restored if it is minimised), as a question about it is asked; any
    // other window stays as it is.
    void BringToFront();

    TApplication* GetApplication();

    // The window objects this one owns, oldest first.
    const std::vector<TWindow*>& ChildWindows() const { return children_; }

    TWindow* Parent;
    HWND HWindow = nullptr;
    char* Title = nullptr;  // owned copy
    int Status = 0;

private:
    std::vector<TWindow*> children_;
};
