#include "win32/platform/TapHook.h"

#include <atomic>
#include <iterator>
#include <utility>

#include "platform/Input.h"
#include "win32/CallbackGuard.h"
#include "win32/Check.h"
#include "win32/platform/ModifierTap.h"

namespace v3::win32 {

namespace {

// A hook procedure has no context argument: the one installed hook keeps its state here,
// touched only by the hook's own thread.
struct TapHookState {
    DWORD reportThread = 0;
    UINT reportMessage = 0;
    ModifierTap tap;
};
TapHookState g_hookState;
TapHookState* g_state = nullptr;  // &g_hookState while the hook is set
std::atomic<bool> g_inUse{false};
std::atomic<bool> g_maskAltTaps{false};

constexpr WORD kUnassignedKey = ALT_MASK_KEY;

INPUT keyInput(WORD virtualKey, WORD scanCode, DWORD flags) noexcept {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.wScan = scanCode;
    input.ki.dwFlags = flags;
    return input;
}

// The Alt release is held back and sent again after a tap of an unassigned key: the
// focused program then sees Alt used with a key, not alone.
void maskAltRelease(const KBDLLHOOKSTRUCT& key) noexcept {
    const DWORD extended = (key.flags & LLKHF_EXTENDED) ? KEYEVENTF_EXTENDEDKEY : 0;
    INPUT inputs[] = {
        keyInput(kUnassignedKey, 0, 0),
        keyInput(kUnassignedKey, 0, KEYEVENTF_KEYUP),
        keyInput(static_cast<WORD>(key.vkCode), static_cast<WORD>(key.scanCode), KEYEVENTF_KEYUP | extended),
    };
    V3_CHECK(::SendInput(static_cast<UINT>(std::size(inputs)), inputs, sizeof(INPUT)));
}

bool otherModifierDown(unsigned modifier) noexcept {
    for (const int other : {VK_SHIFT, VK_CONTROL, VK_MENU})
        if (static_cast<unsigned>(other) != modifier && (::GetAsyncKeyState(other) & 0x8000)) return true;
    return false;
}

// True when the key is eaten (a masked Alt release, sent again after a masking key).
bool onHookedKey(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && g_state) {
        const auto* key = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam);
        const bool down = wParam == WM_KEYDOWN || wParam == WM_SYSKEYDOWN;
        const bool otherHeld = down && otherModifierDown(genericModifier(key->vkCode));
        if (const auto tapped = g_state->tap.onKey(key->vkCode, down, otherHeld)) {
            ::PostThreadMessageW(g_state->reportThread, g_state->reportMessage, *tapped, 0);
            if (*tapped == VK_MENU && g_maskAltTaps) {
                maskAltRelease(*key);
                return true;
            }
        }
    }
    return false;
}

// Guarded like the window procedures: an exception must not unwind into the system's
// input handling.
LRESULT CALLBACK tapHookProc(int code, WPARAM wParam, LPARAM lParam) noexcept {
    const bool eaten = guardCallback("tapHookProc", false, [&] { return onHookedKey(code, wParam, lParam); });
    return eaten ? 1 : ::CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

TapHook::~TapHook() { remove(); }

void TapHook::setMaskAltTaps(bool on) noexcept { g_maskAltTaps = on; }

bool TapHook::install(DWORD reportThread, UINT reportMessage) {
    if (installed()) return true;
    if (g_inUse.exchange(true)) return false;
    MessageThread::Work work;
    // The system calls the hook on the thread that set it, while that thread waits for messages.
    work.begin = [this, reportThread, reportMessage] {
        g_hookState = TapHookState{reportThread, reportMessage, ModifierTap()};
        g_state = &g_hookState;
        hook_.reset(V3_CHECK(::SetWindowsHookExW(WH_KEYBOARD_LL, tapHookProc, ::GetModuleHandleW(nullptr), 0)));
        if (!hook_) g_state = nullptr;
        return static_cast<bool>(hook_);
    };
    work.end = [this] {
        hook_.reset();
        g_state = nullptr;
    };
    if (thread_.start("tap hook thread", std::move(work))) return true;
    g_inUse = false;
    return false;
}

void TapHook::remove() {
    if (!installed()) return;
    thread_.stop();
    g_inUse = false;
}

}  // namespace v3::win32
