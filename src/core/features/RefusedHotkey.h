#pragma once
// A hotkey the system would not register, and the one question the settings dialog asks
// of the hotkeys before it closes with OK.
#include <optional>

#include "base/Text.h"

namespace v3 {

class CInit;

// A hotkey the system would not register: another program (or another of our hotkeys)
// holds the combination.
struct RefusedHotkey {
    int id = 0;        // the hotkey id it was wanted for
    Text combination;  // "Alt+X"
    Text usedFor;      // what it would do: the settings field, or the item and its option
    friend bool operator==(const RefusedHotkey&, const RefusedHotkey&) = default;
};

class MainHotkeyCheck {
public:
    virtual ~MainHotkeyCheck() = default;
    // The first of the configured popup and stock-mode hotkeys that could not be registered
    // now (the settings dialog's OK, while ours are off); nothing when both can.
    virtual std::optional<RefusedHotkey> firstUnavailableMainHotkey(const CInit& settings) = 0;
};

}  // namespace v3
