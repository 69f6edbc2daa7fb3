#include "win32/platform/Win32Hotkeys.h"

#include "core/app/Messages.h"
#include "win32/platform/ModifierTap.h"

namespace v3::win32 {

namespace {

// A hook procedure has no context argument: the one installed hook keeps its state here.
// Only the thread that installed the hook runs the procedure.
struct TapHookState {
    DWORD uiThread = 0;
    ModifierTap tap;
};
TapHookState* g_tapHook = nullptr;

bool otherModifierDown(unsigned modifier) noexcept {
    for (const int other : {VK_SHIFT, VK_CONTROL, VK_MENU})
        if (static_cast<unsigned>(other) != modifier && (::GetAsyncKeyState(other) & 0x8000)) return true;
    return false;
}

LRESULT CALLBACK tapHookProc(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && g_tapHook) {
        const auto* key = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam);
        const bool down = wParam == WM_KEYDOWN || wParam == WM_SYSKEYDOWN;
        const unsigned modifier = genericModifier(key->vkCode);
        const bool otherHeld = down && otherModifierDown(modifier);
        if (const auto tapped = g_tapHook->tap.onKey(key->vkCode, down, otherHeld))
            ::PostThreadMessageW(g_tapHook->uiThread, WM_KEY_HOOK, *tapped, 0);
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

Win32Hotkeys::~Win32Hotkeys() { removeTapHook(); }

bool Win32Hotkeys::registerHotkey(int id, unsigned modifiers, unsigned keyCode) {
    // The old registration goes first, so a combination can be registered again under its id.
    hotkeys_.erase(id);
    RegisteredHotkey hotkey(nullptr, id, modifiers, keyCode);
    if (!hotkey.isRegistered()) return false;
    hotkeys_.emplace(id, std::move(hotkey));
    return true;
}

bool Win32Hotkeys::unregisterHotkey(int id) { return hotkeys_.erase(id) != 0; }

bool Win32Hotkeys::installTapHook() {
    if (hook_) return true;
    if (g_tapHook) return false;  // another instance holds the one hook of the process
    static TapHookState state;
    state = TapHookState{::GetCurrentThreadId(), ModifierTap()};
    hook_.reset(::SetWindowsHookExW(WH_KEYBOARD_LL, tapHookProc, ::GetModuleHandleW(nullptr), 0));
    if (hook_) g_tapHook = &state;
    return static_cast<bool>(hook_);
}

void Win32Hotkeys::removeTapHook() {
    if (!hook_) return;
    hook_.reset();
    g_tapHook = nullptr;
}

bool Win32Hotkeys::tapHookInstalled() const { return static_cast<bool>(hook_); }

}  // namespace v3::win32
