// News for a screen reader user that no object's change carries: it is said
// where the keyboard focus is, as the object's new description.
#pragma once

#include <QString>

void TellNewsWhereTheFocusIs(const QString& words);
