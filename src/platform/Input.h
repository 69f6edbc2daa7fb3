#pragma once
// Keyboard state and synthesised input: key events, virtual-key and scan-code mapping, layouts.
#include <cstdint>
#include <optional>

#include "base/Text.h"
#include "platform/Types.h"

namespace v3 {

using KeyboardLayout = std::uintptr_t;  // HKL; 0 is none

// Flags of a synthesised key event (the values of KEYEVENTF_EXTENDEDKEY and KEYEVENTF_KEYUP).
inline constexpr std::uint32_t KEY_FLAG_EXTENDED = 0x0001;
inline constexpr std::uint32_t KEY_FLAG_UP = 0x0002;

// A key no layout assigns, tapped while Alt is down so that the Alt release is no lone
// one (which would open the focused program's menu bar). It is nobody's key press.
inline constexpr int ALT_MASK_KEY = 0xE8;

// Mandatory integrity levels (the RIDs of the integrity SIDs).
inline constexpr std::uint32_t INTEGRITY_LOW = 0x1000;
inline constexpr std::uint32_t INTEGRITY_MEDIUM = 0x2000;
inline constexpr std::uint32_t INTEGRITY_HIGH = 0x3000;
inline constexpr std::uint32_t INTEGRITY_SYSTEM = 0x4000;

class Input {
public:
    virtual ~Input() = default;
    // True while the key (a virtual-key code) is held down, as GetAsyncKeyState tells.
    virtual bool isKeyDown(int virtualKey) = 0;
    // True when the key was down as the input this thread has taken from its queue so far
    // tells (GetKeyState): the state at the last key message handled, for example the
    // Shift held with the Enter that chose an item.
    virtual bool wasKeyDownForThread(int virtualKey) = 0;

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

    // Synthesised input.
    // keybd_event: one key press or release, flags of KEY_FLAG_*.
    virtual void sendKeyEvent(int virtualKey, std::uint32_t scanCode, std::uint32_t flags) = 0;
    // VkKeyScanExW: the key in the low byte, the shift state in the high byte; -1 when the
    // layout cannot type the character.
    virtual std::int16_t characterToVirtualKey(char16_t character, KeyboardLayout layout) = 0;
    // The character a key press types in `layout` with the thread's keyboard state
    // (GetKeyboardState, ToAsciiEx with scan code 0, the result in UTF-16 by the system
    // code page); nothing unless exactly one character results.
    virtual std::optional<char16_t> typedCharacter(int virtualKey, KeyboardLayout layout) = 0;

    // Windows refuses synthesised input to a process of higher integrity than ours.
    // The integrity level of the process that owns the window; empty when it cannot be read.
    virtual std::optional<std::uint32_t> windowIntegrityLevel(WindowHandle window) = 0;
    // The integrity level of this process; empty when it cannot be read.
    virtual std::optional<std::uint32_t> ownIntegrityLevel() = 0;
};

}  // namespace v3
