// The MDI frame: a top-level window with a menu bar whose client area holds
// the child windows.
#pragma once

#include "framework/twindow.h"
#include "resources/window_commands.h"

class TMDIClient;

class TMDIFrame : public TWindow {
public:
    TMDIFrame(LPCSTR ATitle, LPCSTR MenuName);
    ~TMDIFrame() override;

    // Makes the frame window and its menu bar from the resource MenuName.
    bool Create() override;
    // Creates the MDI client and hands it the popup at ChildMenuPos.
    void SetupWindow() override;
    virtual TMDIClient* InitClientWindow();
    virtual TWindow* CreateChild();

    // The Window commands and the items of the list of children. (The
    // framework offers every menu command to the active child first, and
    // only then here.)
    bool Respond(ResponseKind kind, UINT id, TMessage& msg) override;

    // Menu commands go to the active child first; children are made in the
    // client; the MDI keys are taken before dispatch.
    TWindow* CommandTarget() override;
    HWND ChildClientWindow() override;
    bool PreProcessMsg(const MSG& msg) override;

    void CMArrangeIcons(TMessage& Msg);
    void CMTileChildren(TMessage& Msg);
    void CMCascadeChildren(TMessage& Msg);
    void CMCloseChildren(TMessage& Msg);
    void CMCreateChild(TMessage& Msg);
    // The Window menu's "More Windows...": every child in a list, and the
    // one chosen active.
    void CMMoreWindows(TMessage& Msg);

    const char* MenuName;
    TMDIClient* ClientWnd = nullptr;
    // The popup of the menu bar below which the open children are listed.
    int ChildMenuPos = 0;
};
