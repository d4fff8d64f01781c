// The command identifiers of the menu bar "MyMenu", shared by the menu data
// and the windows that answer the commands.
#pragma once

#include <cstdint>

constexpr uint16_t CM_MENUNEW = 100;
constexpr uint16_t CM_MENUOPEN = 101;
constexpr uint16_t CM_MENUSAVE = 102;
constexpr uint16_t CM_MENUSAVEAS = 103;
constexpr uint16_t CM_MENUEXIT = 109;
constexpr uint16_t CM_MENUSTEP = 200;
constexpr uint16_t CM_MENUSIZE = 203;
constexpr uint16_t CM_MENURESTORE = 204;
constexpr uint16_t CM_MENURAND = 205;
constexpr uint16_t CM_MENUHELP = 500;
constexpr uint16_t CM_MENUABOUT = 501;
