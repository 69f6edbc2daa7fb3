#include "win32/platform/ModifierTap.h"

#include <windows.h>

namespace v3::win32 {

unsigned genericModifier(unsigned virtualKey) noexcept {
    switch (virtualKey) {
    case VK_SHIFT:
    case VK_LSHIFT:
    case VK_RSHIFT:
        return VK_SHIFT;
    case VK_CONTROL:
    case VK_LCONTROL:
    case VK_RCONTROL:
        return VK_CONTROL;
    case VK_MENU:
    case VK_LMENU:
    case VK_RMENU:
        return VK_MENU;
    default:
        return 0;
    }
}

std::optional<unsigned> ModifierTap::onKey(unsigned virtualKey, bool down, bool otherModifierHeld) {
    const unsigned modifier = genericModifier(virtualKey);
    if (down) {
        if (modifier == 0 || otherModifierHeld) candidate_ = 0;
        else if (candidate_ != modifier) candidate_ = modifier;  // a held key's auto-repeat changes nothing
        return std::nullopt;
    }
    const unsigned tapped = candidate_;
    candidate_ = 0;  // any other key let go in between spoils the tap as well
    if (modifier == 0 || modifier != tapped) return std::nullopt;
    return modifier;
}

}  // namespace v3::win32
