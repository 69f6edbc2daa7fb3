/*
 * Both directions walk one table of bit pairs, which keeps them mirror images of each other. The
 * value functions put the flags above the key code's low byte and take them apart again.
 */
#include "core/settings/HotkeyFlags.h"

namespace v3 {

namespace {

struct BitPair {
    unsigned modifier;  // RegisterHotKey
    unsigned flag;      // hotkey control
};
constexpr BitPair kPairs[] = {{1, HOTKEY_FLAG_ALT}, {2, HOTKEY_FLAG_CONTROL}, {4, HOTKEY_FLAG_SHIFT}};
constexpr unsigned kFirstKeyNotExtended = 96;

}  // namespace

unsigned hotkeyControlFlags(unsigned modifiers) {
    unsigned flags = 0;
    for (const BitPair& pair : kPairs)
        if (modifiers & pair.modifier) flags |= pair.flag;
    return flags;
}

unsigned modifiersOfHotkeyControl(unsigned flags) {
    unsigned modifiers = 0;
    for (const BitPair& pair : kPairs)
        if (flags & pair.flag) modifiers |= pair.modifier;
    return modifiers;
}

unsigned hotkeyControlValue(const StoredKey& key, bool markBelow96Extended) {
    unsigned flags = hotkeyControlFlags(key.modifiers);
    // Set after the conversion, since no modifier maps to this flag. Ctrl+C (key 67, modifiers 2)
    // becomes 0x0A43 when marked and 0x0243 otherwise; both read back as the same stored key.
    if (markBelow96Extended && key.keyCode < kFirstKeyNotExtended) flags |= HOTKEY_FLAG_EXT;
    return (flags << 8) | (key.keyCode & 0xff);
}

StoredKey storedKeyOfControl(unsigned value) {
    return StoredKey{value & 0xff, modifiersOfHotkeyControl((value >> 8) & 0xff)};
}

}  // namespace v3
