// The window object: one on-screen window and the object that answers for it.
#pragma once

#include "framework/response_table.h"
#include "platform/winservices.h"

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
    virtual bool CanClose();

    // Called while the window is being created, once HWindow exists.
    virtual void SetupWindow();

    // Makes the on-screen window; false when it could not be made.
    virtual bool Create();

    // Looks the message or command up in the class's response table.
    virtual bool Respond(ResponseKind kind, UINT id, TMessage& msg);

    // Destroys the window; the object is deleted with it.
    void CloseWindow();

    TApplication* GetApplication();

    TWindow* Parent;
    HWND HWindow = nullptr;
    char* Title = nullptr;  // owned copy
    int Status = 0;
};
