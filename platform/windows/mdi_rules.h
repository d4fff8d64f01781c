// The MDI rules that the window system's own services call on (mdi.cpp).
#pragma once

#include "platform/windows/window_record.h"

// Makes `child` (0: none) the client's active child, and has it shown so.
void ActivateChild(WindowRecord* client, HWND child);
// The size a new child of `client` is given: most of the client area.
SurfaceSize NewChildSize(HWND client);
// The active child is about to go: another becomes active.
void HandOnActivation(WindowRecord* child);
