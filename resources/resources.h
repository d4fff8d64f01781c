// The program's resources, found as the framework asks for them.
#pragma once

#include "platform/resource_types.h"

// Resource names compare without regard to case; each returns null when there
// is no such resource.
const MenuResource* FindMenuResource(const char* name);
const DialogResource* FindDialogResource(uint16_t id);
const IconResource* FindIconResource(const char* name);
