// The widgets behind windows. Each turns the Qt input it gets into queued
// messages for its window; none of them runs program code itself.
#pragma once

#include "platform/winservices.h"

#include <QMainWindow>
#include <QMdiSubWindow>
#include <QWidget>

// A client area: shows its window's backing store and reports the mouse.
class SurfaceWidget : public QWidget {
public:
    SurfaceWidget(HWND window, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void PostMouse(UINT message, QMouseEvent* event);

    HWND window_;
};

// A top-level frame with a menu bar; closing it asks its window first.
class FrameWidget : public QMainWindow {
public:
    explicit FrameWidget(HWND window);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    HWND window_;
};

// The frame of an MDI child; closing it asks its window first.
class ChildFrameWidget : public QMdiSubWindow {
public:
    explicit ChildFrameWidget(HWND window);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    HWND window_;
};
