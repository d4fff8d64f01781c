// The virtual key of each key a driver reports.
#include "platform/windows/host_keys.h"

// The ranges rely on both numberings running consecutively: F3 is HostKey::F1 + 2 and becomes
// VK_F1 + 2. Lowercase letters match no case and give 0.
WPARAM VirtualKeyOf(int key, bool keypad)
{
    if (key >= 'A' && key <= 'Z')
        return static_cast<WPARAM>(key);
    if (key >= '0' && key <= '9')
        return static_cast<WPARAM>(keypad ? VK_NUMPAD0 + (key - '0') : key);
    if (key >= HostKey::F1 && key <= HostKey::F12)
        return static_cast<WPARAM>(VK_F1 + (key - HostKey::F1));
    switch (key) {
    case HostKey::Minus:
        return keypad ? VK_SUBTRACT : VK_OEM_MINUS;
    case HostKey::Plus:
    // Plus and equals share one virtual key, so a window cannot tell them apart by it.
    case HostKey::Equal:
        return keypad ? VK_ADD : VK_OEM_PLUS;
    case HostKey::Tab:
    case HostKey::Backtab:
        return VK_TAB;
    case HostKey::Return:
    case HostKey::Enter:
        return VK_RETURN;
    case HostKey::Escape:
        return VK_ESCAPE;
    case HostKey::Shift:
        return VK_SHIFT;
    case HostKey::Space:
        return VK_SPACE;
    case HostKey::End:
        return VK_END;
    case HostKey::Home:
        return VK_HOME;
    case HostKey::Left:
        return VK_LEFT;
    case HostKey::Up:
        return VK_UP;
    case HostKey::Right:
        return VK_RIGHT;
    case HostKey::Down:
        return VK_DOWN;
    default:
        return 0;
    }
}
