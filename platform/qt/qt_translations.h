// Qt's own texts in the user's language.
#pragma once

class QCoreApplication;

// Installs Qt's translation for the user's language (from Debian's
// qt6-translations-l10n), if there is one: the standard buttons of message
// boxes, the context menus of edit fields and the like. The program's own
// texts are handed to Qt as they are and never looked up, so they stay.
void InstallQtTranslations(QCoreApplication& application);
