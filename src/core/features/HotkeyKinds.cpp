#include "core/features/HotkeyKinds.h"

#include "core/features/Messages.h"

namespace v3 {

bool isDoubleTapKind(int kind) { return kind >= HOTKEY_KIND_SHIFT_TWICE && kind <= HOTKEY_KIND_ALT_TWICE; }

HotkeyCombination combinationOfKind(int kind, unsigned modifiers, unsigned keyCode) {
    switch (kind) {
    case HOTKEY_KIND_SHIFT_TWICE:
        return {MODIFIER_SHIFT, 0};
    case HOTKEY_KIND_CTRL_TWICE:
        return {MODIFIER_CONTROL, 0};
    case HOTKEY_KIND_ALT_TWICE:
        return {MODIFIER_ALT, 0};
    default:
        return {modifiers, keyCode};
    }
}

int tapKeyOfKind(int kind) {
    switch (kind) {
    case HOTKEY_KIND_SHIFT_TWICE:
        return vk::kShift;
    case HOTKEY_KIND_CTRL_TWICE:
        return vk::kControl;
    case HOTKEY_KIND_ALT_TWICE:
        return vk::kMenu;
    default:
        return 0;
    }
}

int tapKeyOfModifiers(unsigned modifiers) {
    if (modifiers & MODIFIER_SHIFT) return vk::kShift;
    if (modifiers & MODIFIER_CONTROL) return vk::kControl;
    if (modifiers & MODIFIER_ALT) return vk::kMenu;
    return 0;
}

// Keeps no state of its own, so each hotkey needs its own lastTap. With hitTime 300 and lastTap
// 1000, a tap at 1250 is a second one; at 1400 it becomes the new first. A negative hitTime counts
// as 0, which accepts only a tap in the same tick.
bool isSecondTap(std::uint32_t now, std::uint32_t& lastTap, std::int32_t hitTime) {
    // Unsigned difference: the tick wraps after 49.7 days.
    if (now - lastTap > static_cast<std::uint32_t>(hitTime < 0 ? 0 : hitTime)) {
        lastTap = now;
        return false;
    }
    return true;
}

}  // namespace v3
