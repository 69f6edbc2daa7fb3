#pragma once
// Hotkey texts of folder options: "Ctrl+Alt+1", "SHIFT*2", "F5".
#include <functional>

#include "base/Text.h"

namespace v3 {

struct ParsedHotkey {
    unsigned modifiers = 0;  // RegisterHotKey bits
    int keyCode = 0;         // 0 for a double tap or a name that is no key
    bool doubleTap = false;
    friend bool operator==(const ParsedHotkey&, const ParsedHotkey&) = default;
};

// Turns a key name (upper case, trimmed) into its virtual-key code by the hotkey rule of
// the key-name table; 0 when it names no key.
using KeyCodeOfName = std::function<int(TextView)>;

ParsedHotkey parseHotkeyText(TextView text, const KeyCodeOfName& keyCodeOf);

}  // namespace v3
