// Small test windows that note what they are asked to do, for the
// framework's tests on either driver.
#pragma once

#include "framework/tapplication.h"
#include "framework/tmdiclient.h"
#include "framework/tmdiframe.h"
#include "framework/twindow.h"

#include <functional>
#include <string>
#include <vector>

// What the test windows did, in order ("A: command 102", "A: deleted", ...).
std::vector<std::string>& Log();

// A child window that answers command 102 and 200, counts its paints and
// hands its left-button press to `onLButtonDown`.
class TestChild : public TWindow {
public:
    TestChild(TWindow* AParent, const char* ATitle, bool AMayClose = true);
    ~TestChild() override;

    bool Respond(ResponseKind kind, UINT id, TMessage& msg) override;
    void Paint(HDC dc, PAINTSTRUCT& paint) override;
    bool CanClose() override;

    void WMLButtonDown(TMessage& msg);
    void CMSave(TMessage& msg);
    void CMIterations(TMessage& msg);

    std::string name;
    bool mayClose;
    int paints = 0;
    std::function<void(TestChild&, TMessage&)> onLButtonDown;
    std::function<void(HDC)> onPaint;
};

// A frame on the menu bar "MyMenu" (Window popup at 2) that answers 100 and
// 102 itself; CreateChild makes a TestChild "made".
class TestFrame : public TMDIFrame {
public:
    explicit TestFrame(const char* ATitle = "Frame", bool AMayClose = true);
    ~TestFrame() override;

    bool Respond(ResponseKind kind, UINT id, TMessage& msg) override;
    TWindow* CreateChild() override;
    bool CanClose() override;

    void CMNew(TMessage& msg);
    void CMSave(TMessage& msg);

    bool mayClose;
};
