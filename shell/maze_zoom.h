// The block sizes Ctrl+Plus, Ctrl+Minus and Ctrl+wheel step through: about
// a fifth larger each step, from the smallest Maze > Size allows to the
// largest it takes.
#pragma once

#include <cstdint>

constexpr int16_t DefaultBlockSize = 20;  // Ctrl+0, and a new window's
constexpr int16_t LargestBlockSize = 999;

// The size `steps` steps up (negative: down) from `size`, a size between two
// steps going first to the next one; it stays within 4 to 999.
int16_t ZoomedBlockSize(int16_t size, int steps);
