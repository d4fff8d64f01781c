// The MDI client: the area of the frame that holds the child windows.
#pragma once

#include "framework/twindow.h"

class TMDIFrame;

class TMDIClient : public TWindow {
public:
    explicit TMDIClient(TMDIFrame* AParent);
    ~TMDIClient() override;

    // Makes the client window filling the frame's central area, listing the
    // open children below the frame's popup at ChildMenuPos.
    bool Create() override;

    void ArrangeIcons();
    void TileChildren();
    void CascadeChildren();
    // Asks every child whether it may close; if all may, closes them all.
    bool CloseChildren();

    // The active child window object, or null.
    TWindow* ActiveChild();
    // The child window objects, in the order they were made.
    std::vector<TWindow*> Children();

    // The keyboard interface: Ctrl+F4 closes the active child, Ctrl+F6
    // activates the next one, Alt+Minus opens the active child's system menu.
    // True when the message was one of these keys and has been acted on.
    bool TranslateMDIKeys(const MSG& msg);

private:
    TMDIFrame* frame_;
};
