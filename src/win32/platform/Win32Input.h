/*
 * Asks the system afresh on each call and keeps nothing in the object. A zero layout stands for
 * the calling thread's layout, so the thread matters there and in wasKeyDownForThread. Optional
 * results are empty when the system gives no usable answer.
 */
#pragma once
// Keyboard state, layouts and key names, synthesised key events and integrity levels.
#include "platform/Input.h"

namespace v3::win32 {

class Win32Input : public Input {
public:
    bool isKeyDown(int virtualKey) override;
    bool wasKeyDownForThread(int virtualKey) override;
    Text keyboardLayoutName() override;
    KeyboardLayout loadKeyboardLayout(const Text& name) override;
    std::uint32_t virtualKeyToScanCode(int virtualKey, KeyboardLayout layout) override;
    Text keyNameText(std::uint32_t scanCode, bool extended) override;
    void sendKeyEvent(int virtualKey, std::uint32_t scanCode, std::uint32_t flags) override;
    std::int16_t characterToVirtualKey(char16_t character, KeyboardLayout layout) override;
    std::optional<char16_t> typedCharacter(int virtualKey, KeyboardLayout layout) override;
    std::optional<std::uint32_t> windowIntegrityLevel(WindowHandle window) override;
    std::optional<std::uint32_t> ownIntegrityLevel() override;
};

}  // namespace v3::win32
