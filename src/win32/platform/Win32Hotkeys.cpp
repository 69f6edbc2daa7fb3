#include "win32/platform/Win32Hotkeys.h"

namespace v3::win32 {

bool Win32Hotkeys::registerHotkey(int id, unsigned modifiers, unsigned keyCode) {
    // The old registration goes first, so a combination can be registered again under its id.
    hotkeys_.erase(id);
    RegisteredHotkey hotkey(nullptr, id, modifiers, keyCode);
    if (!hotkey.isRegistered()) return false;
    hotkeys_.emplace(id, Held{std::move(hotkey), modifiers, keyCode});
    return true;
}

bool Win32Hotkeys::unregisterHotkey(int id) { return hotkeys_.erase(id) != 0; }

bool Win32Hotkeys::holds(unsigned modifiers, unsigned keyCode) const {
    constexpr unsigned combinationBits = MOD_ALT | MOD_CONTROL | MOD_SHIFT | MOD_WIN;
    for (const auto& [id, held] : hotkeys_) {
        if ((held.modifiers & combinationBits) == (modifiers & combinationBits) && held.keyCode == keyCode) return true;
    }
    return false;
}

bool Win32Hotkeys::installTapHook(unsigned reportMessage) {
    return tapHook_.install(::GetCurrentThreadId(), reportMessage);
}

void Win32Hotkeys::removeTapHook() { tapHook_.remove(); }

bool Win32Hotkeys::tapHookInstalled() const { return tapHook_.installed(); }

void Win32Hotkeys::setMaskAltTaps(bool on) { TapHook::setMaskAltTaps(on); }

}  // namespace v3::win32
