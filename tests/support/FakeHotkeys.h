#pragma once
// Records every registration in order and keeps the ones in force; combinations in
// `taken` belong to "another program" and fail to register.
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/Hotkeys.h"

namespace v3::test {

class FakeHotkeys : public Hotkeys {
public:
    struct Combination {
        unsigned modifiers = 0;
        unsigned keyCode = 0;
        friend auto operator<=>(const Combination&, const Combination&) = default;
    };

    std::set<Combination> taken;
    bool hookFails = false;

    std::map<int, Combination> registered;  // in force now, by id
    std::vector<std::string> calls;         // "register 0 1 88 ok", "unregister 0", "installTapHook", ...
    bool hookInstalled = false;

    bool registerHotkey(int id, unsigned modifiers, unsigned keyCode) override {
        const bool ok = !taken.count({modifiers, keyCode});
        calls.push_back("register " + std::to_string(id) + " " + std::to_string(modifiers) + " " +
                        std::to_string(keyCode) + (ok ? " ok" : " failed"));
        if (ok) registered[id] = {modifiers, keyCode};
        return ok;
    }
    bool unregisterHotkey(int id) override {
        calls.push_back("unregister " + std::to_string(id));
        return registered.erase(id) != 0;
    }
    bool holds(unsigned modifiers, unsigned keyCode) const override {
        for (const auto& [id, combination] : registered) {
            if (combination.modifiers == modifiers && combination.keyCode == keyCode) return true;
        }
        return false;
    }
    bool installTapHook(unsigned reportMessage) override {
        (void)reportMessage;
        calls.push_back("installTapHook");
        if (hookFails) return false;
        hookInstalled = true;
        return true;
    }
    void removeTapHook() override {
        calls.push_back("removeTapHook");
        hookInstalled = false;
    }
    bool tapHookInstalled() const override { return hookInstalled; }
    bool altTapsMasked = false;
    void setMaskAltTaps(bool on) override { altTapsMasked = on; }
};

}  // namespace v3::test
