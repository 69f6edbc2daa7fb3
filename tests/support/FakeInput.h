#pragma once
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "platform/Input.h"

namespace v3::test {

class FakeInput : public Input {
public:
    std::set<int> keysDown;
    bool isKeyDown(int virtualKey) override { return keysDown.count(virtualKey) != 0; }

    // Layouts: the active one's name, the names that load, and per layout the scan codes.
    Text activeLayoutName = u"00000409";
    std::map<Text, KeyboardLayout> loadableLayouts{{u"00000409", 0x04090409}};
    std::map<std::pair<KeyboardLayout, int>, std::uint32_t> scanCodes;  // missing: 0
    std::map<std::pair<std::uint32_t, bool>, Text> keyNames;              // (scan code, extended)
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
};

}  // namespace v3::test
