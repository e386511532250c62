/*
 * Turns characters, keys and clicks into system input events. Type gathers the presses and
 * releases of one character and queues them itself, while Press and Click go through the simulator
 * member. Type returns once the events are queued, so a caller must pump events before it looks
 * for their effect.
 */
#include "msw_input.h"

#include <windows.h>

#include <vector>

namespace {

constexpr unsigned kRightButton = 3;

INPUT Key(WORD virtualKey, WORD unit, DWORD flags) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.wScan = unit;
    input.ki.dwFlags = flags;
    return input;
}

}  // namespace

void MswInput::Type(char32_t character) {
    std::vector<INPUT> keys;
    // VkKeyScanW takes one UTF-16 unit, hence the range check. Its low byte is the virtual key and
    // its high byte the modifiers, so on a US layout 'A' gives 0x41 with bit 1 set.
    const SHORT layoutKey = character < 0x10000 ? VkKeyScanW(static_cast<WCHAR>(character)) : -1;
    const unsigned modifiers = layoutKey == -1 ? 0 : static_cast<unsigned>(HIBYTE(layoutKey));
    // Shift alone: a layout key that needs Control or Alt would be a shortcut.
    if (layoutKey != -1 && (modifiers & ~1u) == 0) {
        const WORD virtualKey = LOBYTE(layoutKey);
        const bool shift = (modifiers & 1u) != 0;
        if (shift) {
            keys.push_back(Key(VK_SHIFT, 0, 0));
        }
        keys.push_back(Key(virtualKey, 0, 0));
        keys.push_back(Key(virtualKey, 0, KEYEVENTF_KEYUP));
        if (shift) {
            keys.push_back(Key(VK_SHIFT, 0, KEYEVENTF_KEYUP));
        }
    } else {
        // In UTF-16 units: a surrogate pair beyond the basic plane.
        std::vector<WORD> units;
        if (character < 0x10000) {
            units.push_back(static_cast<WORD>(character));
        } else {
            const char32_t offset = character - 0x10000;
            // U+1F600 leaves the offset 0xF600, which splits into 0xD83D and 0xDE00.
            units.push_back(static_cast<WORD>(0xD800 + (offset >> 10)));
            units.push_back(static_cast<WORD>(0xDC00 + (offset & 0x3FF)));
        }
        for (const WORD unit : units) {
            keys.push_back(Key(0, unit, KEYEVENTF_UNICODE));
            keys.push_back(Key(0, unit, KEYEVENTF_UNICODE | KEYEVENTF_KEYUP));
        }
    }
    // One call keeps other input from slipping in between, say, Shift and its key.
    SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof(INPUT));
}

void MswInput::Press(int key, bool withControl) {
    m_simulator.Char(key, withControl ? wxMOD_CONTROL : wxMOD_NONE);
}

void MswInput::Click(int x, int y, unsigned button) {
    m_simulator.MouseMove(x, y);
    // Any number but 3 clicks the left button.
    m_simulator.MouseClick(button == kRightButton ? wxMOUSE_BTN_RIGHT : wxMOUSE_BTN_LEFT);
}
