#pragma once
// Recognises a lone tap of Shift, Ctrl or Alt in a stream of key events: the modifier
// went down while no other modifier was held and came up with no other key in between.
// Left, right and generic codes of a modifier count as the same key.
#include <optional>

namespace v3::win32 {

class ModifierTap {
public:
    // One key event. `otherModifierHeld`: a different modifier is down as this event
    // happens. Returns the generic code (VK_SHIFT, VK_CONTROL, VK_MENU) when this event
    // completes a tap.
    std::optional<unsigned> onKey(unsigned virtualKey, bool down, bool otherModifierHeld);

private:
    unsigned candidate_ = 0;  // the generic modifier pressed with nothing else since, or 0
};

// VK_SHIFT for VK_SHIFT, VK_LSHIFT and VK_RSHIFT; the same for Ctrl and Alt; 0 otherwise.
unsigned genericModifier(unsigned virtualKey) noexcept;

}  // namespace v3::win32
