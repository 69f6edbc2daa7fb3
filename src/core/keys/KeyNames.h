#pragma once
// The key names that folder hotkey options and key-press macros understand, and the rule
// that turns a key text into a virtual-key code.
#include <array>
#include <cstddef>

#include "base/Text.h"
#include "platform/Input.h"

namespace v3 {

struct KeyNameEntry {
    Text name;     // upper case; empty in the unused entries
    int code = 0;  // virtual-key code; -1 ends the table
};

inline constexpr std::size_t KEY_NAME_TABLE_SIZE = 256;
inline constexpr std::size_t KEY_NAME_COUNT = 70;  // filled entries; the next one holds -1

class KeyNames {
public:
    KeyNames();  // fills the table; it never changes afterwards

    const KeyNameEntry& entry(std::size_t index) const { return entries_[index]; }

    // The virtual-key code a key text names; 0 when it names none. `characterMode` is
    // false for hotkey texts, where a single ASCII character stands for its own upper-case
    // code, and true for key-press macros, where every single character goes through the
    // keyboard layout (a character the layout cannot type gives 0xFF).
    int keyNameToCode(TextView keyText, bool characterMode, Input& input, KeyboardLayout layout) const;

    // The table search alone: the code of the first entry named exactly `upperName`, 0 when none.
    int codeOfName(TextView upperName) const;

private:
    std::array<KeyNameEntry, KEY_NAME_TABLE_SIZE> entries_;
};

}  // namespace v3
