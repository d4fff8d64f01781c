// The MDI client's Qt side, for the driver's files that meet it.
#pragma once

#include "platform/winservices.h"

#include <QPoint>
#include <QSize>

class QMdiArea;
class QMdiSubWindow;

// The area behind an MDI client window, or null for any other window.
QMdiArea* AreaOfClient(HWND client);
// The child window a sub-window frames, or 0.
HWND WindowOfSubWindow(QMdiSubWindow* sub);

// The size the window manager gives a new child: most of the client area.
QSize NewChildSize(QMdiArea* area);

// Where the `place`th child of a cascade goes (counting from 0): the first at
// the top-left of the client area, each later one a caption's height down
// and to the right of the one before, and back to the top-left once a child
// of `sub`'s size would no longer fit inside. New children go to the next
// place of their client's cascade.
QPoint CascadePosition(QMdiArea* area, QMdiSubWindow* sub, int place);
