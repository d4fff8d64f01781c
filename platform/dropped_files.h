// The drops of files that the driver posts as WM_DROPFILES: the names each
// one holds until the program lets go of it.
#pragma once

#include "platform/winservices.h"

#include <string>
#include <vector>

// A new drop holding `names` (in the host's encoding), or HDROP{} when no
// handle is free.
HDROP NewDrop(std::vector<std::string> names);
