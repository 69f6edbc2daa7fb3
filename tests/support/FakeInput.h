#pragma once
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/Input.h"
#include "support/Journal.h"

namespace v3::test {

class FakeInput : public Input {
public:
    std::set<int> keysDown;
    bool isKeyDown(int virtualKey) override { return keysDown.count(virtualKey) != 0; }
    // The keys down as the thread's last key message saw them.
    std::set<int> threadKeysDown;
    bool wasKeyDownForThread(int virtualKey) override { return threadKeysDown.count(virtualKey) != 0; }

    // Layouts: the active one's name, the names that load, and per layout the scan codes.
    Text activeLayoutName = u"00000409";
    std::map<Text, KeyboardLayout> loadableLayouts{{u"00000409", 0x04090409}};
    std::map<std::pair<KeyboardLayout, int>, std::uint32_t> scanCodes;  // missing: 0
    std::map<std::pair<std::uint32_t, bool>, Text> keyNames;            // (scan code, extended)
    std::vector<std::pair<std::uint32_t, bool>> keyNameRequests;

    Text keyboardLayoutName() override { return activeLayoutName; }
    KeyboardLayout loadKeyboardLayout(const Text& name) override {
        auto it = loadableLayouts.find(name);
        return it == loadableLayouts.end() ? 0 : it->second;
    }
    std::uint32_t virtualKeyToScanCode(int virtualKey, KeyboardLayout layout) override {
        auto it = scanCodes.find({layout, virtualKey});
        return it == scanCodes.end() ? 0 : it->second;
    }
    Text keyNameText(std::uint32_t scanCode, bool extended) override {
        keyNameRequests.push_back({scanCode, extended});
        auto it = keyNames.find({scanCode, extended});
        return it == keyNames.end() ? Text() : it->second;
    }

    // Synthesised key events, in order; also written to `journal` when one is set as
    // "key <vk> <scan> <flags>" in hexadecimal.
    struct KeyEventCall {
        int virtualKey;
        std::uint32_t scanCode;
        std::uint32_t flags;
        friend bool operator==(const KeyEventCall&, const KeyEventCall&) = default;
    };
    std::vector<KeyEventCall> keyEvents;
    Journal* journal = nullptr;
    // A key pressed through sendKeyEvent is held until released through it.
    bool trackSyntheticKeys = false;
    // Called after each synthesised key event, so a test can play the target program.
    std::function<void(const KeyEventCall&)> onKeyEvent;
    void sendKeyEvent(int virtualKey, std::uint32_t scanCode, std::uint32_t flags) override {
        keyEvents.push_back({virtualKey, scanCode, flags});
        if (trackSyntheticKeys) {
            if (flags & KEY_FLAG_UP) keysDown.erase(virtualKey);
            else keysDown.insert(virtualKey);
        }
        if (journal) {
            char line[48];
            std::snprintf(line, sizeof line, "key %02x %02x %x", static_cast<unsigned>(virtualKey),
                          static_cast<unsigned>(scanCode), static_cast<unsigned>(flags));
            journal->add(line);
        }
        if (onKeyEvent) onKeyEvent(keyEvents.back());
    }

    // VkKeyScanExW answers by (layout, character); missing characters cannot be typed (-1).
    std::map<std::pair<KeyboardLayout, char16_t>, std::int16_t> characterKeys;
    std::int16_t characterToVirtualKey(char16_t character, KeyboardLayout layout) override {
        auto it = characterKeys.find({layout, character});
        return it == characterKeys.end() ? std::int16_t(-1) : it->second;
    }

    // Characters typed by virtual key; a missing key types nothing.
    std::map<int, char16_t> typedCharacters;
    std::optional<char16_t> typedCharacter(int virtualKey, KeyboardLayout) override {
        auto it = typedCharacters.find(virtualKey);
        return it == typedCharacters.end() ? std::nullopt : std::optional<char16_t>(it->second);
    }

    // Integrity levels by window; a missing window reads as unknown.
    std::map<WindowHandle, std::uint32_t> windowIntegrity;
    std::optional<std::uint32_t> ownIntegrity = INTEGRITY_MEDIUM;
    std::optional<std::uint32_t> windowIntegrityLevel(WindowHandle window) override {
        auto it = windowIntegrity.find(window);
        if (it == windowIntegrity.end()) return std::nullopt;
        return it->second;
    }
    std::optional<std::uint32_t> ownIntegrityLevel() override { return ownIntegrity; }
};

}  // namespace v3::test
