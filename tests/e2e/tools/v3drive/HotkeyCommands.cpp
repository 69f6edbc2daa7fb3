// Whether the program under test holds a hotkey combination. The driver asks its windows
// (they answer "Vrilo3SE.HoldsHotkey") and registers nothing itself: a registration of ours,
// however brief, would take the combination from the program while it registers it. A driver
// that holds a combination in the program's stead (hold-hotkey) answers the same question.
#include "Command.h"
#include "Input.h"
#include "Poll.h"

namespace v3drive {
namespace {

UINT modifierBits(const KeyCombo& combo) {
    UINT bits = 0;
    for (WORD vk : combo.modifiers) {
        switch (vk) {
        case VK_MENU:
        case VK_LMENU:
        case VK_RMENU:
            bits |= MOD_ALT;
            break;
        case VK_CONTROL:
        case VK_LCONTROL:
        case VK_RCONTROL:
            bits |= MOD_CONTROL;
            break;
        case VK_SHIFT:
        case VK_LSHIFT:
        case VK_RSHIFT:
            bits |= MOD_SHIFT;
            break;
        default:
            bits |= MOD_WIN;
            break;
        }
    }
    return bits;
}

struct HoldQuery {
    UINT message;
    WPARAM modifiers;
    LPARAM key;
    bool held = false;
};

BOOL CALLBACK askWindow(HWND window, LPARAM param) {
    auto& query = *reinterpret_cast<HoldQuery*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid == GetCurrentProcessId()) return TRUE;
    DWORD_PTR answer = 0;
    // Windows that do not know the message answer 0; a hung one is passed over.
    if (SendMessageTimeoutW(window, query.message, query.modifiers, query.key, SMTO_ABORTIFHUNG, 1000, &answer) &&
        answer == 1) {
        query.held = true;
        return FALSE;
    }
    return TRUE;
}

UINT holdsHotkeyMessage() { return RegisterWindowMessageW(L"Vrilo3SE.HoldsHotkey"); }

bool isTaken(const KeyCombo& combo) {
    HoldQuery query{holdsHotkeyMessage(), modifierBits(combo), combo.key};
    EnumWindows(askWindow, reinterpret_cast<LPARAM>(&query));
    return query.held;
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

// What this process holds with hold-hotkey, told to whoever asks as the program tells it.
UINT heldModifiers = 0;
UINT heldKey = 0;

LRESULT CALLBACK holderWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    static const UINT holdsHotkey = holdsHotkeyMessage();
    if (message == holdsHotkey) return (wParam & 0xF) == heldModifiers && static_cast<UINT>(lParam) == heldKey ? 1 : 0;
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND createHolderWindow() {
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = holderWindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"V3DriveHotkeyHolder";
    RegisterClassW(&windowClass);
    return CreateWindowExW(0, windowClass.lpszClassName, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                           windowClass.hInstance, nullptr);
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
    heldModifiers = modifierBits(*combo);
    heldKey = combo->key;
    HWND holder = createHolderWindow();
    const UINT_PTR timer = SetTimer(nullptr, 0, static_cast<UINT>(seconds * 1000), nullptr);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (message.message == WM_TIMER && message.wParam == timer) break;
        DispatchMessageW(&message);
    }
    KillTimer(nullptr, timer);
    if (holder) DestroyWindow(holder);
    UnregisterHotKey(nullptr, heldId);
    out.set("held", true);
    return true;
}

const CommandRegistrar registrar{
    {"hotkey",
     "keys=alt+x [taken=1|0] [timeout=10000]: whether vrilo3 (or hold-hotkey) holds the hotkey (asks it; "
     "taken= waits)",
     hotkey},
    {"hold-hotkey", "keys=alt+x [seconds=120]: register the hotkey and keep it (run as a program of its own)",
     holdHotkey},
};

}  // namespace
}  // namespace v3drive
