#pragma once
// The hotkey kinds of the settings (a custom combination or a double tap of Shift, Ctrl
// or Alt) and the double-tap timing.
#include <cstdint>

#include "core/config/SettingChoices.h"

namespace v3 {

struct HotkeyCombination {
    unsigned modifiers = 0;
    unsigned keyCode = 0;
};

bool isDoubleTapKind(HotkeyKind kind);

// What RegisterHotKey gets for a kind: a double tap registers its modifier alone with
// key code 0; any other kind the configured combination.
HotkeyCombination combinationOfKind(HotkeyKind kind, unsigned modifiers, unsigned keyCode);

// The generic virtual key a double-tap kind waits for; 0 for other kinds.
int tapKeyOfKind(HotkeyKind kind);

// The tap key of a folder double tap from its modifier bits, Shift before Ctrl before Alt.
int tapKeyOfModifiers(unsigned modifiers);

// True when a tap at `now` is the second of a double tap: at most `hitTime` ms after
// `lastTap`. Otherwise the tap is a new first one and its time goes to `lastTap`; a
// second tap leaves `lastTap` alone, so a third quick tap is a second one again.
bool isSecondTap(std::uint32_t now, std::uint32_t& lastTap, std::int32_t hitTime);

}  // namespace v3
