// A child's system menu for screen readers: a menu inside the child's frame.
#pragma once

class QMenu;

// Made before Qt first asks about the menu.
void MarkAsSystemMenu(QMenu* menu);
