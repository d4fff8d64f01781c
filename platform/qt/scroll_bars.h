// A surface's scroll bars (scroll_bars.cpp).
#pragma once

class QWidget;

// Lays the surface's bars along its right and bottom edges, after a resize
// or when one comes or goes.
void PlaceScrollBars(QWidget* surface);
