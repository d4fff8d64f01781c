// The MDI client's Qt side, for the driver's files that meet it.
#pragma once

#include "platform/winservices.h"

class QMdiArea;
class QMdiSubWindow;

// The area behind an MDI client window, or null for any other window.
QMdiArea* AreaOfClient(HWND client);
// The child window a sub-window frames, or 0.
HWND WindowOfSubWindow(QMdiSubWindow* sub);
