#include "core/keys/PasteKeys.h"

#include "core/features/Messages.h"

namespace v3 {

namespace {

struct ModifierKey {
    std::uint32_t bit;
    int virtualKey;
};

// Synthesised modifiers are always pressed, and released, in this order.
constexpr ModifierKey kModifierOrder[] = {
    {MODIFIER_ALT, vk::kMenu},
    {MODIFIER_CONTROL, vk::kControl},
    {MODIFIER_SHIFT, vk::kShift},
};

}  // namespace

std::vector<int> modifierKeys(std::uint32_t modifiers) {
    std::vector<int> keys;
    for (const ModifierKey& modifier : kModifierOrder)
        if (modifiers & modifier.bit) keys.push_back(modifier.virtualKey);
    return keys;
}

void sendKeyChord(Input& input, KeyboardLayout layout, std::uint32_t modifiers, int key, ChordStyle style) {
    const bool scanCodes = style == ChordStyle::ScanCodes;
    const std::uint32_t pressFlags = scanCodes ? KEY_FLAG_EXTENDED : 0;
    const std::uint32_t releaseFlags = pressFlags | KEY_FLAG_UP;
    const std::vector<int> held = modifierKeys(modifiers);
    auto scanCode = [&](int virtualKey) { return scanCodes ? input.virtualKeyToScanCode(virtualKey, layout) : 0u; };

    for (int modifier : held) input.sendKeyEvent(modifier, scanCode(modifier), pressFlags);
    input.sendKeyEvent(key, 0, pressFlags);
    input.sendKeyEvent(key, 0, releaseFlags);
    for (int modifier : held) input.sendKeyEvent(modifier, scanCode(modifier), releaseFlags);
}

WindowName windowName(Windows& windows, WindowHandle window) {
    Text caption = windows.windowText(window);
    if (caption.size() > CAPTION_MAX_LENGTH) caption.resize(CAPTION_MAX_LENGTH);
    return {std::move(caption), windows.windowClassName(window)};
}

void sleepDelay(Clock& clock, std::int32_t delayMs) {
    if (delayMs > 0) clock.sleepMs(static_cast<std::uint32_t>(delayMs));
}

std::uint64_t logHandle(WindowHandle window) { return static_cast<std::uint64_t>(window); }

void tapAltMask(Input& input) {
    input.sendKeyEvent(ALT_MASK_KEY, 0, 0);
    input.sendKeyEvent(ALT_MASK_KEY, 0, KEY_FLAG_UP);
}

}  // namespace v3
