#pragma once
// Keyboard state and synthesised input: key events, virtual-key and scan-code mapping, layouts.
#include <cstdint>
#include <optional>

#include "base/Text.h"
#include "platform/Types.h"

namespace v3 {

using KeyboardLayout = std::uintptr_t;  // HKL; 0 is none

class Input {
public:
    virtual ~Input() = default;
    // True while the key (a virtual-key code) is held down, as GetAsyncKeyState tells.
    virtual bool isKeyDown(int virtualKey) = 0;

    // Keyboard layouts and key names.
    // The name of the calling thread's active layout, as GetKeyboardLayoutNameW gives it
    // (eight hexadecimal digits such as "00000409"); empty on failure.
    virtual Text keyboardLayoutName() = 0;
    // LoadKeyboardLayoutW(name, KLF_REPLACELANG); 0 when the layout cannot be loaded.
    virtual KeyboardLayout loadKeyboardLayout(const Text& name) = 0;
    // MapVirtualKeyExW(virtualKey, MAPVK_VK_TO_VSC, layout): the scan code, 0 when the
    // layout has none for the key.
    virtual std::uint32_t virtualKeyToScanCode(int virtualKey, KeyboardLayout layout) = 0;
    // GetKeyNameTextW with lParam = scanCode << 16, plus bit 24 when `extended`, into a
    // buffer of 256 characters: the system's name of the key; empty when it has none.
    virtual Text keyNameText(std::uint32_t scanCode, bool extended) = 0;
};

}  // namespace v3
