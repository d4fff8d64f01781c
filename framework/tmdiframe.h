// The MDI frame: a top-level window with a menu bar whose client area holds
// the child windows.
#pragma once

#include "framework/twindow.h"

class TMDIClient;
struct FrameMenu;

// The items listed below the popup at ChildMenuPos, one for each open child.
constexpr UINT CM_FIRSTCHILDITEM = 3841;

constexpr UINT CM_ARRANGEICONS = 24335;
constexpr UINT CM_TILECHILDREN = 24336;
constexpr UINT CM_CASCADECHILDREN = 24337;
constexpr UINT CM_CLOSECHILDREN = 24338;
constexpr UINT CM_CREATECHILD = 24339;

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

    void CMArrangeIcons(TMessage& Msg);
    void CMTileChildren(TMessage& Msg);
    void CMCascadeChildren(TMessage& Msg);
    void CMCloseChildren(TMessage& Msg);
    void CMCreateChild(TMessage& Msg);

    const char* MenuName;
    TMDIClient* ClientWnd = nullptr;
    int ChildMenuPos = 0;

private:
    FrameMenu* menu_ = nullptr;
};
