// What the window system keeps of a dialog box while it runs: its
// procedure, its controls, its default button and how it ended. The rules
// of dialog boxes are dialog_boxes.cpp's; a driver shows the controls and
// reports what the user did to them.
#pragma once

#include "platform/windows/dialog_controls.h"
#include "platform/winservices.h"

#include <map>

typedef BOOL (*DLGPROC)(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

struct DialogState {
    DLGPROC procedure = nullptr;
    std::map<int, ControlState> controls;  // by identifier
    int defaultButton = IDOK;
    bool ended = false;
    int result = 0;
};
