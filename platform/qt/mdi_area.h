// The MDI client's Qt side, for the driver's files that meet it.
#pragma once

#include "platform/winservices.h"

#include <QSize>

class QMdiArea;
class QMdiSubWindow;

// The area behind an MDI client window, or null for any other window.
QMdiArea* AreaOfClient(HWND client);
// The room for the children: the client area's size.
QSize ClientRoom(QMdiArea* area);
// The child window a sub-window frames, or 0.
HWND WindowOfSubWindow(QMdiSubWindow* sub);

// Gives a new MDI child the desktop's system menu: Restore, Move, Size,
// Minimize, Maximize, Close and Next, each greyed as the child's state asks.
void GiveSystemMenu(QMdiSubWindow* sub);
