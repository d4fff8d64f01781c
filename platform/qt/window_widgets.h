// The widgets behind windows. Each turns the Qt input it gets into queued
// messages for its window; none of them runs program code itself.
#pragma once

#include "platform/winservices.h"

#include <QMainWindow>
#include <QPointF>
#include <QWidget>

class QKeyEvent;
class QMouseEvent;
class QWheelEvent;

// Queues a key message for `window` and accepts the event; false when the
// key means nothing to the window.
bool PostKeyMessage(HWND window, QKeyEvent* event, bool down);

// The mouse message an event makes (WM_NULL for a button no window hears of).
UINT MouseMessageOf(const QMouseEvent* event);
// Queues that message for `window`, at `at` in its client area, and accepts
// the event.
void PostMouseMessage(HWND window, QMouseEvent* event, QPointF at);

// Posts the keys its window knows to that window's queue; hands the others
// to the widget it is.
template <typename Widget>
class KeyPostingWidget : public Widget {
public:
    explicit KeyPostingWidget(HWND window, QWidget* parent = nullptr) : Widget(parent), window_(window) {}

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (!PostKeyMessage(window_, event, true))
            Widget::keyPressEvent(event);
    }
    void keyReleaseEvent(QKeyEvent* event) override
    {
        if (!PostKeyMessage(window_, event, false))
            Widget::keyReleaseEvent(event);
    }

    HWND window_;
};

// A client area: shows its window's backing store and reports the mouse.
class SurfaceWidget : public KeyPostingWidget<QWidget> {
public:
    SurfaceWidget(HWND window, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
};

// A top-level frame with a menu bar; closing it asks its window first.
class FrameWidget : public KeyPostingWidget<QMainWindow> {
public:
    explicit FrameWidget(HWND window);

protected:
    void closeEvent(QCloseEvent* event) override;
};
