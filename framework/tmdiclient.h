// The MDI client: the area of the frame that holds the child windows.
#pragma once

#include "framework/twindow.h"

class TMDIFrame;

class TMDIClient : public TWindow {
public:
    explicit TMDIClient(TMDIFrame* AParent);
    ~TMDIClient() override;

    void ArrangeIcons();
    void TileChildren();
    void CascadeChildren();
    // Asks every child whether it may close; if all may, closes them all.
    bool CloseChildren();

    // The active child window object, or null.
    TWindow* ActiveChild();
};
