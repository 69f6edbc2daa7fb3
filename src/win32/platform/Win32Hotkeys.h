#pragma once
// Thread hotkeys (no window, so WM_HOTKEY arrives as a thread message) and the
// low-level keyboard hook that reports lone taps of Shift, Ctrl and Alt to the
// user-interface thread as WM_KEY_HOOK.
#include <map>

#include "platform/Hotkeys.h"
#include "win32/Guards.h"
#include "win32/platform/TapHook.h"

namespace v3::win32 {

class Win32Hotkeys : public Hotkeys {
public:
    // Call these on the user-interface thread: thread hotkeys belong to the thread that
    // registered them, and taps are reported to the thread that installed the hook.
    bool registerHotkey(int id, unsigned modifiers, unsigned keyCode) override;
    bool unregisterHotkey(int id) override;
    bool holds(unsigned modifiers, unsigned keyCode) const override;
    bool installTapHook(unsigned reportMessage) override;
    void removeTapHook() override;
    bool tapHookInstalled() const override;
    void setMaskAltTaps(bool on) override;

private:
    struct Held {
        RegisteredHotkey registration;
        unsigned modifiers;
        unsigned keyCode;
    };
    std::map<int, Held> hotkeys_;
    TapHook tapHook_;
};

}  // namespace v3::win32
