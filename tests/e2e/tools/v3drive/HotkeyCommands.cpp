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

const CommandRegistrar registrar{
    {"hotkey", "keys=alt+x [taken=1|0] [timeout=10000]: whether a program holds the hotkey (taken= waits)", hotkey},
};

}  // namespace
}  // namespace v3drive
