#include "core/keys/HotkeyKinds.h"

#include "core/features/Messages.h"

namespace v3 {

bool isDoubleTapKind(HotkeyKind kind) {
    return kind == HotkeyKind::ShiftTwice || kind == HotkeyKind::CtrlTwice || kind == HotkeyKind::AltTwice;
}

HotkeyCombination combinationOfKind(HotkeyKind kind, unsigned modifiers, unsigned keyCode) {
    switch (kind) {
    case HotkeyKind::ShiftTwice:
        return {MODIFIER_SHIFT, 0};
    case HotkeyKind::CtrlTwice:
        return {MODIFIER_CONTROL, 0};
    case HotkeyKind::AltTwice:
        return {MODIFIER_ALT, 0};
    default:
        return {modifiers, keyCode};
    }
}

int tapKeyOfKind(HotkeyKind kind) {
    switch (kind) {
    case HotkeyKind::ShiftTwice:
        return vk::kShift;
    case HotkeyKind::CtrlTwice:
        return vk::kControl;
    case HotkeyKind::AltTwice:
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

bool isSecondTap(std::uint32_t now, std::uint32_t& lastTap, std::int32_t hitTime) {
    // Unsigned difference: the tick wraps after 49.7 days.
    if (now - lastTap > static_cast<std::uint32_t>(hitTime < 0 ? 0 : hitTime)) {
        lastTap = now;
        return false;
    }
    return true;
}

}  // namespace v3
