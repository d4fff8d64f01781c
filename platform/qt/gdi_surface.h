// How the window services put a device context on a window's pixels.
// Private to the platform layer; the model never sees the host's types.
#pragma once

#include "platform/winservices.h"

#include <QImage>
#include <QRect>
#include <functional>

// A device context that paints into `target` (not owned). After each drawing
// call, `touched` is told the rectangle of logical pixels that changed, so the
// window can show it at once. A fresh DC holds a 1-pixel black solid pen, a
// white brush and the white background colour.
HDC CreateImageDC(QImage* target, std::function<void(const QRect&)> touched = {});

// Frees the DC (not its image). Objects still selected into it stay alive;
// their owners delete them.
void DeleteImageDC(HDC dc);

// The image a DC paints into, or nullptr.
QImage* ImageOfDC(HDC dc);
