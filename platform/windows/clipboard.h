// The clipboard the desktop shares between programs: what one window puts
// there another (of this program or any other) can take.
#pragma once

#include "platform/graphics/bitmap.h"
#include "platform/winservices.h"

#include <string>

// Puts a picture and a text on the clipboard as one offer, in place of what
// was there: a program that takes pictures finds the picture, one that takes
// text the text; an empty picture puts the text alone. FALSE when there is
// no clipboard to put them on.
BOOL SetClipboardPictureAndText(const Bitmap& picture, const std::string& text);

// The clipboard's text; FALSE when it holds none.
BOOL GetClipboardText(std::string* text);
