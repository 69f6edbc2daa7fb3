#pragma once
// The settings keep a key as a virtual-key code with RegisterHotKey modifier bits (1 Alt,
// 2 Ctrl, 4 Shift); a hotkey control speaks its own flags (1 Shift, 2 Ctrl, 4 Alt, 8
// extended) in the high byte of a 16-bit value. These convert between the two.
#include <cstdint>

namespace v3 {

inline constexpr unsigned HOTKEY_FLAG_SHIFT = 0x01;
inline constexpr unsigned HOTKEY_FLAG_CONTROL = 0x02;
inline constexpr unsigned HOTKEY_FLAG_ALT = 0x04;
inline constexpr unsigned HOTKEY_FLAG_EXT = 0x08;

// RegisterHotKey bits to hotkey-control flags; other bits are dropped.
unsigned hotkeyControlFlags(unsigned modifiers);
// Hotkey-control flags to RegisterHotKey bits; the extended flag has no counterpart.
unsigned modifiersOfHotkeyControl(unsigned flags);

struct StoredKey {
    std::uint32_t keyCode = 0;
    std::uint32_t modifiers = 0;
    friend bool operator==(const StoredKey&, const StoredKey&) = default;
};

// The HKM_SETHOTKEY value of a stored key. The by-window editor marks keys below 96
// (letters, digits and the keys before them) as extended, as it always has.
unsigned hotkeyControlValue(const StoredKey& key, bool markBelow96Extended = false);
// The stored key of an HKM_GETHOTKEY value.
StoredKey storedKeyOfControl(unsigned value);

}  // namespace v3
