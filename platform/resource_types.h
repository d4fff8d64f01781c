// The shapes of the templates the window system builds from: menu bars,
// dialog templates, icons. A program's resources are plain constant data of
// these shapes; its framework finds them by name or id and hands them here.
#pragma once

#include <cstdint>

// ---- Menu bars -------------------------------------------------------------

// One item of a popup; a null caption is a separator. An ampersand in a
// caption marks the access letter.
struct MenuItemResource {
    const char* caption;
    uint16_t command;
};

struct MenuPopupResource {
    const char* caption;
    const MenuItemResource* items;
    int16_t itemCount;
    bool atRightEnd;  // placed at the right end of the menu bar
};

struct MenuResource {
    const char* name;
    const MenuPopupResource* popups;
    int16_t popupCount;
};

// ---- Dialog templates (positions and sizes in dialog units) -----------------

constexpr uint32_t WS_POPUP = 0x80000000u;
constexpr uint32_t WS_CHILD = 0x40000000u;
constexpr uint32_t WS_VISIBLE = 0x10000000u;
constexpr uint32_t WS_CAPTION = 0x00C00000u;
constexpr uint32_t WS_BORDER = 0x00800000u;
constexpr uint32_t WS_VSCROLL = 0x00200000u;
constexpr uint32_t WS_SYSMENU = 0x00080000u;
constexpr uint32_t WS_GROUP = 0x00020000u;
constexpr uint32_t WS_TABSTOP = 0x00010000u;
constexpr uint32_t DS_MODALFRAME = 0x00000080u;
constexpr uint32_t ES_AUTOHSCROLL = 0x00000080u;
constexpr uint32_t LBS_NOTIFY = 0x00000001u;
constexpr uint32_t LBS_SORT = 0x00000002u;
constexpr uint32_t BS_PUSHBUTTON = 0x00000000u;
constexpr uint32_t BS_DEFPUSHBUTTON = 0x00000001u;
constexpr uint32_t SS_LEFT = 0x00000000u;

enum class ControlClass : uint8_t { Static, Edit, ListBox, Button };

struct DialogControlResource {
    ControlClass controlClass;
    uint16_t id;  // 0xFFFF for labels nobody addresses
    const char* text;
    int16_t x, y, cx, cy;
    uint32_t style;
};

struct DialogResource {
    uint16_t id;
    const char* caption;  // null when set at run time
    int16_t x, y, cx, cy;
    uint32_t style;
    const char* fontName;
    int16_t pointSize;
    const DialogControlResource* controls;
    int16_t controlCount;
};

// ---- Icons -----------------------------------------------------------------

// A 16-colour picture: one palette index (0 to 15) a pixel, row by row from
// the top, written as hexadecimal digits.
struct IconResource {
    const char* name;
    int16_t width, height;
    const uint32_t* palette;  // 16 entries, 0xRRGGBB
    const char* const* rows;  // `height` strings of `width` hex digits
};
