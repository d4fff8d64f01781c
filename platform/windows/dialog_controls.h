// What one control of a running dialog holds. The dialog manager keeps it
// and answers the program from it; a driver shows it (ShowControl) and
// reports what the user changed (driver_reports.h).
#pragma once

#include "platform/resource_types.h"

#include <cstdint>
#include <string>
#include <vector>

struct ControlState {
    ControlClass kind = ControlClass::Static;
    uint32_t style = 0;
    std::string text;   // an edit's, a static text's or a button's
    bool path = false;  // the text names a folder: shown by its end where it does not fit
    bool enabled = true;
    int limit = 0;  // an edit's most bytes; 0: none
    std::vector<std::string> entries;  // a list box's
    int selected = -1;                 // a list box's chosen entry; -1: none
};

// What a call to ShowControl has the driver show: a part of the state that
// changed, or an act on the control that leaves no state behind.
enum class ControlChange : uint8_t {
    Text,
    Enabled,
    Limit,
    Entries,    // appended to, or emptied
    Selection,
    Focus,      // the control takes the keyboard
    SelectText, // an edit's text selected whole
    FitEntries, // a list box widened to show its widest entry whole
};
