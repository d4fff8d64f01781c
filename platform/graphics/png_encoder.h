// Pictures as PNG files, through libpng.
#pragma once

#include "platform/graphics/bitmap.h"

#include <string>

// The bitmap as a PNG of its exact pixels (which are opaque), into `png`:
// indexed when it has at most 256 colours, 8-bit RGB otherwise. False with
// the library's words in `reason` when it cannot be done.
bool EncodePng(const Bitmap& bitmap, std::string* png, std::string* reason);
