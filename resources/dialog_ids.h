// The identifiers of the dialog templates and of the controls in them, shared
// by the template data, the dialogs that fill the controls and the program.
#pragma once

#include <cstdint>

constexpr uint16_t SD_FILEOPEN = 32512;
constexpr uint16_t SD_FILESAVE = 32513;
constexpr uint16_t SD_INPUTDIALOG = 32514;

// The input dialog.
constexpr uint16_t ID_INPUT = 4090;
constexpr uint16_t ID_PROMPT = 4091;

// The file dialogs.
constexpr uint16_t ID_DLIST = 4092;  // the directories to move to
constexpr uint16_t ID_FLIST = 4093;  // the files matching the pattern (open only)
constexpr uint16_t ID_PATH = 4094;   // the directory shown
constexpr uint16_t ID_FNAME = 4095;  // the name field

// Labels nobody addresses.
constexpr uint16_t ID_UNUSED = 0xFFFF;
