// The commands of the Window popup, which the MDI frame answers, and the first
// identifier of the list of open children below it.
#pragma once

#include <cstdint>

constexpr uint16_t CM_ARRANGEICONS = 24335;
constexpr uint16_t CM_TILECHILDREN = 24336;
constexpr uint16_t CM_CASCADECHILDREN = 24337;
constexpr uint16_t CM_CLOSECHILDREN = 24338;
constexpr uint16_t CM_CREATECHILD = 24339;

// The items listed below the Window popup, one for each open child, take the
// identifiers from this one upwards.
constexpr uint16_t CM_FIRSTCHILDITEM = 3841;
