// The MDI frame: a top-level window with a menu bar whose client area holds
// the child windows.
#pragma once

#include "framework/twindow.h"

class TMDIClient;

constexpr UINT CM_ARRANGEICONS = 24335;
constexpr UINT CM_TILECHILDREN = 24336;
constexpr UINT CM_CASCADECHILDREN = 24337;
constexpr UINT CM_CLOSECHILDREN = 24338;
constexpr UINT CM_CREATECHILD = 24339;

class TMDIFrame : public TWindow {
public:
    TMDIFrame(LPCSTR ATitle, LPCSTR MenuName);
    ~TMDIFrame() override;

    // Creates the MDI client and hands it the popup at ChildMenuPos.
    void SetupWindow() override;
    virtual TMDIClient* InitClientWindow();
    virtual TWindow* CreateChild();

    // Commands go to the active child first, then here.
    bool Respond(ResponseKind kind, UINT id, TMessage& msg) override;

    void CMArrangeIcons(TMessage& Msg);
    void CMTileChildren(TMessage& Msg);
    void CMCascadeChildren(TMessage& Msg);
    void CMCloseChildren(TMessage& Msg);
    void CMCreateChild(TMessage& Msg);

    const char* MenuName;
    TMDIClient* ClientWnd = nullptr;
    int ChildMenuPos = 0;
};
