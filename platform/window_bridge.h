// Where a window handle meets the host's widgets. Private to the platform
// layer and the framework.
#pragma once

#include "platform/winservices.h"

class QWidget;

// The widget that stands for the window (the top-level widget for a frame,
// the client surface for a child), or nullptr.
QWidget* WidgetOfWindow(HWND window);
