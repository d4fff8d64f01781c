// Where a window handle meets the host's widgets: for the driver, and for
// tests that look at what is on the screen.
#pragma once

#include "platform/winservices.h"

class QWidget;

// The widget that stands for the window (the top-level widget for a frame,
// the MDI area for a client, the drawing surface for a child), or nullptr.
QWidget* WidgetOfWindow(HWND window);

// The window that `widget` stands for, or 0.
HWND WindowOfWidget(QWidget* widget);
