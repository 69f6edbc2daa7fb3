// Whether a hotkey combination is registered on the desktop by some program: a registration of
// our own fails while another holds it.
#include "Command.h"
#include "Input.h"
#include "Poll.h"

namespace v3drive {
namespace {

UINT modifierBits(const KeyCombo& combo) {
    UINT bits = 0;
    for (WORD vk : combo.modifiers) {
        switch (vk) {
        case VK_MENU: case VK_LMENU: case VK_RMENU: bits |= MOD_ALT; break;
        case VK_CONTROL: case VK_LCONTROL: case VK_RCONTROL: bits |= MOD_CONTROL; break;
        case VK_SHIFT: case VK_LSHIFT: case VK_RSHIFT: bits |= MOD_SHIFT; break;
        default: bits |= MOD_WIN; break;
        }
    }
    return bits;
}

bool isTaken(const KeyCombo& combo) {
    constexpr int probeId = 0xBFFF;
    if (!RegisterHotKey(nullptr, probeId, modifierBits(combo) | MOD_NOREPEAT, combo.key)) return true;
    UnregisterHotKey(nullptr, probeId);
    return false;
}

// hotkey keys="alt+x" [taken=1|0 timeout=10000]: with taken=, waits until it is (not) registered.
bool hotkey(const Args& args, Json& out) {
    auto text = args.text(L"keys");
    auto combo = text ? parseCombo(*text) : std::nullopt;
    if (!combo) return fail(out, "hotkey needs keys=<combination>");
    auto wanted = args.integer(L"taken");
    bool taken = false;
    bool ok = pollFor(wanted ? args.integer(L"timeout", 10000) : 0, [&] {
        taken = isTaken(*combo);
        return !wanted || taken == (*wanted != 0);
    });
    out.set("taken", taken);
    return ok || fail(out, taken ? "the hotkey stays registered" : "no program registered the hotkey");
}

// hold-hotkey keys="alt+x" [seconds=120]: registers the combination and keeps it, as another
// program would, until the time is up or the process is ended. Its line comes at the end.
bool holdHotkey(const Args& args, Json& out) {
    auto text = args.text(L"keys");
    auto combo = text ? parseCombo(*text) : std::nullopt;
    if (!combo) return fail(out, "hold-hotkey needs keys=<combination>");
    const long long seconds = args.integer(L"seconds", 120);
    constexpr int heldId = 0xBFFE;
    if (!RegisterHotKey(nullptr, heldId, modifierBits(*combo), combo->key))
        return fail(out, "another program holds the hotkey already");
    const UINT_PTR timer = SetTimer(nullptr, 0, static_cast<UINT>(seconds * 1000), nullptr);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (message.message == WM_TIMER && message.wParam == timer) break;
    }
    KillTimer(nullptr, timer);
    UnregisterHotKey(nullptr, heldId);
    out.set("held", true);
    return true;
}

const CommandRegistrar registrar{
    {"hotkey", "keys=alt+x [taken=1|0] [timeout=10000]: whether a program holds the hotkey (taken= waits)", hotkey},
    {"hold-hotkey", "keys=alt+x [seconds=120]: register the hotkey and keep it (run as a program of its own)",
     holdHotkey},
};

}  // namespace
}  // namespace v3drive
