// Keys as a driver reports them, and the virtual key each one is to the
// window it reaches. Keys are numbered as Qt numbers them: a letter or a
// digit by its character code (capital letters), the others from 0x01000000.
// The Qt driver reports its own codes unchanged and checks this numbering
// when it is compiled; a test on the headless driver gives keys the same way.
#pragma once

#include "platform/winservices.h"

namespace HostKey {
enum : int {
    Space = ' ',
    Plus = '+',
    Minus = '-',
    Equal = '=',
    Escape = 0x01000000,
    Tab = 0x01000001,
    Backtab = 0x01000002,
    Return = 0x01000004,
    Enter = 0x01000005,  // on the keypad
    Home = 0x01000010,
    End = 0x01000011,
    Left = 0x01000012,
    Up = 0x01000013,
    Right = 0x01000014,
    Down = 0x01000015,
    Shift = 0x01000020,
    F1 = 0x01000030,
    F12 = 0x0100003b,
};
}  // namespace HostKey

// The virtual-key code of `key` ('A' to 'Z', '0' to '9' or a HostKey), or 0
// for keys no window is told about (Control and Alt on their own among
// them; Shift on its own is told, as the end of a stroke of Shift+arrow
// keys). `keypad` says the key was one of the keypad's.
WPARAM VirtualKeyOf(int key, bool keypad);
