// Pictures as PNG files, through libpng.
#pragma once

#include "platform/bitmap.h"

#include <string>

// The bitmap as an 8-bit RGB PNG (its pixels are opaque), into `png`. False
// with the library's words in `reason` when it cannot be done.
bool EncodePng(const Bitmap& bitmap, std::string* png, std::string* reason);
