// The drops of files that the driver posts as WM_DROPFILES: the names each
// one holds until the program lets go of it.
#pragma once

#include "platform/winservices.h"

#include <map>
#include <string>
#include <vector>

// The drops the window system holds, by handle.
struct DropRegistry {
    std::map<WORD, std::vector<std::string>> names;
    WORD last = 0;  // the handle given last
};

// A new drop holding `names` (in the host's encoding), or HDROP{} when no
// handle is free or no window system runs.
HDROP NewDrop(std::vector<std::string> names);
