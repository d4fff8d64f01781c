// How the program's windows look whatever their kind: captions and icon.
#pragma once

#include "platform/winservices.h"

#include <QIcon>
#include <QString>

// A caption as Qt shows it: "[*]" would otherwise be taken for the marker of
// unsaved changes.
QString CaptionText(LPCSTR text);

// The icon of the program's windows: the desktop's generic application icon,
// or a plain window where the desktop has none (Qt's own would be its logo).
QIcon StandardWindowIcon();
