// What the window system keeps of a dialog box while it runs: its
// procedure, which controls are enabled, its default button, the entries of
// its list boxes and how it ended. The rules of dialog boxes are dialog_boxes.cpp's; a driver shows the
// controls and reports what the user did to them.
#pragma once

#include "platform/winservices.h"

#include <map>
#include <string>
#include <vector>

typedef BOOL (*DLGPROC)(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

struct DialogState {
    DLGPROC procedure = nullptr;
    std::vector<int> disabled;  // identifiers of the controls disabled
    int defaultButton = IDOK;
    std::map<int, std::vector<std::string>> lists;  // by identifier, each list box's entries
    bool ended = false;
    int result = 0;
};
