// Keyboard and mouse input as a user would give it.
#include "Command.h"
#include "Input.h"
#include "WindowSelector.h"

namespace v3drive {
namespace {

std::vector<std::wstring> splitBlanks(std::wstring_view text) {
    std::vector<std::wstring> parts;
    std::wstring current;
    for (wchar_t c : text) {
        if (c == L' ') {
            if (!current.empty()) parts.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty()) parts.push_back(current);
    return parts;
}

// keys keys="alt+x down enter" [idle=500]: one combination after another; after each, waits
// until the foreground program has taken its input (idle=0 skips that).
bool keys(const Args& args, Json& out) {
    auto sequence = args.text(L"keys");
    if (!sequence) return fail(out, "keys needs keys=\"combo combo ...\"");
    DWORD idle = static_cast<DWORD>(args.integer(L"idle", 500));
    std::vector<KeyCombo> combos;
    for (const auto& part : splitBlanks(*sequence)) {
        auto combo = parseCombo(part);
        if (!combo) return fail(out, L"unknown key combination \"" + part + L"\"");
        combos.push_back(*combo);
    }
    for (const auto& combo : combos) {
        if (!sendCombo(combo)) return fail(out, "SendInput failed");
        if (idle) waitForegroundIdle(idle);
    }
    out.set("count", static_cast<int>(combos.size()));
    return true;
}

// hold keys="shift" / release keys="shift": press or release without the other half.
bool changeKeyState(const Args& args, Json& out, bool up) {
    auto text = args.text(L"keys");
    if (!text) return fail(out, "needs keys=\"combo\"");
    auto combo = parseCombo(*text);
    if (!combo) return fail(out, L"unknown key combination \"" + *text + L"\"");
    if (!sendKeyState(*combo, up)) return fail(out, "SendInput failed");
    // Report what the desktop's key state says now, so a test sees that the change took.
    out.set("down", (GetAsyncKeyState(combo->key) & 0x8000) != 0);
    return true;
}

bool hold(const Args& args, Json& out) { return changeKeyState(args, out, false); }

// key-state keys="shift": whether the key is down on the desktop now (for every process).
bool keyState(const Args& args, Json& out) {
    auto text = args.text(L"keys");
    auto combo = text ? parseCombo(*text) : std::nullopt;
    if (!combo) return fail(out, "key-state needs keys=<one key>");
    out.set("down", (GetAsyncKeyState(combo->key) & 0x8000) != 0);
    return true;
}
bool release(const Args& args, Json& out) { return changeKeyState(args, out, true); }

bool typeText(const Args& args, Json& out) {
    auto text = args.text(L"text");
    if (!text) return fail(out, "type needs text=");
    if (!sendText(*text)) return fail(out, "SendInput failed");
    waitForegroundIdle(static_cast<DWORD>(args.integer(L"idle", 500)));
    return true;
}

// click x= y= (screen) | click <window> [<child>] [dx= dy=] (from its top-left; default centre)
bool click(const Args& args, Json& out) {
    auto button = parseButton(args.text(L"button", L"left"));
    if (!button) return fail(out, "button must be left, right or middle");
    bool doubleClick = args.flag(L"double");
    POINT point = {};
    auto x = args.integer(L"x");
    auto y = args.integer(L"y");
    if (x && y) {
        point = {static_cast<LONG>(*x), static_cast<LONG>(*y)};
    } else {
        auto target = resolveTarget(args, out, 5000);
        if (!target) return false;
        RECT rect = {};
        GetWindowRect(target->control, &rect);
        auto dx = args.integer(L"dx");
        auto dy = args.integer(L"dy");
        point.x = dx ? rect.left + static_cast<LONG>(*dx) : (rect.left + rect.right) / 2;
        point.y = dy ? rect.top + static_cast<LONG>(*dy) : (rect.top + rect.bottom) / 2;
    }
    if (!clickAt(point, *button, doubleClick)) return fail(out, "SendInput failed");
    out.set("x", static_cast<int>(point.x)).set("y", static_cast<int>(point.y));
    return true;
}

const CommandRegistrar registrar{
    {"keys", "keys=\"alt+x down enter\" [idle=500]: key combinations through SendInput", keys},
    {"hold", "keys=\"shift\": press the keys and leave them down", hold},
    {"release", "keys=\"shift\": release keys held down", release},
    {"key-state", "keys=\"shift\": whether the key is down now", keyState},
    {"type", "text=... [idle=500]: types text as Unicode key events (\\n is Return)", typeText},
    {"click", "x= y= | <window> [<child>] [dx= dy=] [button=left|right|middle] [double=1]", click},
};

}  // namespace
}  // namespace v3drive
