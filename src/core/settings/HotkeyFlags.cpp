#include "core/settings/HotkeyFlags.h"

namespace v3 {

namespace {
constexpr unsigned kModAlt = 1;
constexpr unsigned kModControl = 2;
constexpr unsigned kModShift = 4;
constexpr unsigned kFirstKeyNotExtended = 96;
}  // namespace

unsigned hotkeyControlFlags(unsigned modifiers) {
    unsigned flags = 0;
    if (modifiers & kModAlt) flags |= HOTKEY_FLAG_ALT;
    if (modifiers & kModControl) flags |= HOTKEY_FLAG_CONTROL;
    if (modifiers & kModShift) flags |= HOTKEY_FLAG_SHIFT;
    return flags;
}

unsigned modifiersOfHotkeyControl(unsigned flags) {
    unsigned modifiers = 0;
    if (flags & HOTKEY_FLAG_ALT) modifiers |= kModAlt;
    if (flags & HOTKEY_FLAG_CONTROL) modifiers |= kModControl;
    if (flags & HOTKEY_FLAG_SHIFT) modifiers |= kModShift;
    return modifiers;
}

unsigned hotkeyControlValue(const StoredKey& key, bool markBelow96Extended) {
    unsigned flags = hotkeyControlFlags(key.modifiers);
    if (markBelow96Extended && key.keyCode < kFirstKeyNotExtended) flags |= HOTKEY_FLAG_EXT;
    return (flags << 8) | (key.keyCode & 0xff);
}

StoredKey storedKeyOfControl(unsigned value) {
    return StoredKey{value & 0xff, modifiersOfHotkeyControl((value >> 8) & 0xff)};
}

}  // namespace v3
