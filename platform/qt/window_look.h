// How the program's windows look whatever their kind: captions and icon.
#pragma once

#include "platform/winservices.h"

#include <QIcon>
#include <QString>

// A caption as Qt shows it: "[*]" would otherwise be taken for the marker of
// unsaved changes.
QString CaptionText(LPCSTR text);

// The icon of the program's windows, the standard application icon: a plain
// window (Qt's own would be its logo).
const QIcon& StandardWindowIcon();
