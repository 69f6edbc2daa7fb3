#include "Input.h"

#include "Handle.h"

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <cwctype>

namespace v3drive {

namespace {

struct NamedKey {
    const wchar_t* name;
    WORD vk;
};

constexpr NamedKey namedKeys[] = {
    {L"alt", VK_MENU},        {L"ctrl", VK_CONTROL},    {L"control", VK_CONTROL},   {L"shift", VK_SHIFT},
    {L"win", VK_LWIN},        {L"lalt", VK_LMENU},      {L"ralt", VK_RMENU},        {L"lctrl", VK_LCONTROL},
    {L"rctrl", VK_RCONTROL},  {L"lshift", VK_LSHIFT},   {L"rshift", VK_RSHIFT},     {L"enter", VK_RETURN},
    {L"return", VK_RETURN},   {L"esc", VK_ESCAPE},      {L"escape", VK_ESCAPE},     {L"tab", VK_TAB},
    {L"space", VK_SPACE},     {L"backspace", VK_BACK},  {L"delete", VK_DELETE},     {L"del", VK_DELETE},
    {L"insert", VK_INSERT},   {L"home", VK_HOME},       {L"end", VK_END},           {L"pageup", VK_PRIOR},
    {L"pagedown", VK_NEXT},   {L"up", VK_UP},           {L"down", VK_DOWN},         {L"left", VK_LEFT},
    {L"right", VK_RIGHT},     {L"apps", VK_APPS},       {L"menu", VK_APPS},         {L"plus", VK_OEM_PLUS},
    {L"minus", VK_OEM_MINUS}, {L"comma", VK_OEM_COMMA}, {L"period", VK_OEM_PERIOD},
};

bool isModifier(WORD vk) {
    switch (vk) {
    case VK_MENU:
    case VK_LMENU:
    case VK_RMENU:
    case VK_CONTROL:
    case VK_LCONTROL:
    case VK_RCONTROL:
    case VK_SHIFT:
    case VK_LSHIFT:
    case VK_RSHIFT:
    case VK_LWIN:
    case VK_RWIN:
        return true;
    default:
        return false;
    }
}

bool isExtended(WORD vk) {
    switch (vk) {
    case VK_RMENU:
    case VK_RCONTROL:
    case VK_INSERT:
    case VK_DELETE:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_UP:
    case VK_DOWN:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_LWIN:
    case VK_RWIN:
    case VK_APPS:
        return true;
    default:
        return false;
    }
}

// Tries the name table, then "vk:", then function keys, then single characters; the first form
// that fits wins. An empty name fits none and gives nullopt.
std::optional<WORD> parseKey(std::wstring_view name) {
    std::wstring lower;
    for (wchar_t c : name) lower += static_cast<wchar_t>(std::towlower(c));
    for (const auto& key : namedKeys) {
        if (lower == key.name) return key.vk;
    }
    if (lower.rfind(L"vk:", 0) == 0) {
        wchar_t* end = nullptr;
        // Base 0 accepts hex and decimal alike: "vk:0x41" and "vk:65" both give 65. A bare "vk:"
        // yields 0 and is refused by the range test.
        unsigned long code = std::wcstoul(lower.c_str() + 3, &end, 0);
        if (*end == L'\0' && code > 0 && code < 256) return static_cast<WORD>(code);
        return std::nullopt;
    }
    if (lower.size() >= 2 && lower[0] == L'f') {
        wchar_t* end = nullptr;
        unsigned long number = std::wcstoul(lower.c_str() + 1, &end, 10);
        // "f5" gives VK_F1 + 4. "f25" is out of range and falls through to nullopt, and a lone "f"
        // is left to the letter case below.
        if (*end == L'\0' && number >= 1 && number <= 24) return static_cast<WORD>(VK_F1 + number - 1);
    }
    if (lower.size() == 1) {
        wchar_t c = lower[0];
        // Virtual key codes of letters equal their upper-case ASCII codes, so 'x' becomes 0x58.
        if ((c >= L'a' && c <= L'z')) return static_cast<WORD>(std::towupper(c));
        if (c >= L'0' && c <= L'9') return static_cast<WORD>(c);
        SHORT scan = VkKeyScanW(c);
        // The low byte is the key in the current keyboard layout. The high byte, with the shift
        // state, is dropped, so a combination has to name its modifiers itself.
        if (scan != -1) return static_cast<WORD>(scan & 0xff);
    }
    return std::nullopt;
}

INPUT keyInput(WORD vk, bool up) {
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (isExtended(vk) ? KEYEVENTF_EXTENDEDKEY : 0);
    return input;
}

// wVk stays 0 and the UTF-16 unit travels in wScan, as KEYEVENTF_UNICODE requires; the keyboard
// layout plays no part.
INPUT unicodeInput(wchar_t unit, bool up) {
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wScan = unit;
    input.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
    return input;
}

bool send(std::vector<INPUT>& inputs) {
    if (inputs.empty()) return true;
    const UINT sent = SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    if (sent == inputs.size()) return true;
    // Into the harness log: how far the input got and why the system refused the rest.
    std::fprintf(stderr, "SendInput inserted %u of %u events, error %lu\n", sent, static_cast<unsigned>(inputs.size()),
                 GetLastError());
    return false;
}

}  // namespace

// Each part before the last must be a modifier; the last may be any key, so "shift" alone parses
// with no modifiers. For "ctrl++" the first pass takes "ctrl" and moves start to 5, where the
// final "+" becomes the key. "ctrl+" leaves an empty last part and is refused, as is "x+alt".
std::optional<KeyCombo> parseCombo(std::wstring_view text) {
    KeyCombo combo;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t plus = text.find(L'+', start);
        // A trailing "+" names the plus key itself ("ctrl++").
        if (plus == start && plus + 1 == text.size()) plus = std::wstring_view::npos;
        std::wstring_view part = text.substr(start, plus == std::wstring_view::npos ? text.npos : plus - start);
        auto vk = parseKey(part);
        if (!vk) return std::nullopt;
        bool last = plus == std::wstring_view::npos;
        if (last) {
            combo.key = *vk;
            return combo;
        }
        if (!isModifier(*vk)) return std::nullopt;
        combo.modifiers.push_back(*vk);
        start = plus + 1;
    }
    return std::nullopt;
}

void loadKeyboardMap() { MapVirtualKeyW(VK_SHIFT, MAPVK_VK_TO_VSC); }

namespace {

// Lets the threads that may hold X focus events handle what they have: the foreground window's
// and the desktop's. A thread answers a sent message only from its message loop, and Wine's
// loop reads the X events pending before it waits, so two round trips cover every event that
// was queued before the first.
void drainFocusEvents() {
    for (int round = 0; round < 2; ++round) {
        for (HWND window : {GetForegroundWindow(), GetDesktopWindow()}) {
            DWORD_PTR result = 0;
            if (window) SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 2000, &result);
        }
    }
}

bool allDown(const std::vector<WORD>& keys) {
    return std::all_of(keys.begin(), keys.end(), [](WORD vk) { return (GetAsyncKeyState(vk) & 0x8000) != 0; });
}

// Presses the modifiers and returns once they are seen down after the focused window's thread
// has handled its X events. Wine 8 answers the KeymapNotify that follows a window's FocusIn by
// setting the key state of each modifier to what the X server holds, and the X server never
// saw keys from SendInput: a re-sync that lands between the modifiers and the key releases the
// modifiers, so the key comes alone (no hotkey, a plain letter typed into the target). A
// modifier found released is pressed again, before the key is sent at all.
bool pressModifiers(const std::vector<WORD>& modifiers) {
    std::vector<INPUT> inputs;
    for (WORD modifier : modifiers) inputs.push_back(keyInput(modifier, false));
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (!send(inputs)) return false;
        drainFocusEvents();
        if (allDown(modifiers)) return true;
        std::fprintf(stderr, "modifiers released by a key-state re-sync; pressing them again\n");
        inputs.clear();
        for (WORD modifier : modifiers) {
            if (!(GetAsyncKeyState(modifier) & 0x8000)) inputs.push_back(keyInput(modifier, false));
        }
    }
    std::fprintf(stderr, "the modifiers do not stay down\n");
    return false;
}

}  // namespace

bool sendCombo(const KeyCombo& combo) {
    if (!combo.modifiers.empty() && !pressModifiers(combo.modifiers)) return false;
    std::vector<INPUT> inputs;
    inputs.push_back(keyInput(combo.key, false));
    inputs.push_back(keyInput(combo.key, true));
    for (auto it = combo.modifiers.rbegin(); it != combo.modifiers.rend(); ++it) inputs.push_back(keyInput(*it, true));
    return send(inputs);
}

// Events are built in press order and reversed for a release: "ctrl+shift+f5" lets go of F5, then
// Shift, then Ctrl.
bool sendKeyState(const KeyCombo& combo, bool up) {
    std::vector<INPUT> inputs;
    for (WORD modifier : combo.modifiers) inputs.push_back(keyInput(modifier, up));
    inputs.push_back(keyInput(combo.key, up));
    if (up) std::reverse(inputs.begin(), inputs.end());
    return send(inputs);
}

bool sendText(std::wstring_view text) {
    std::vector<INPUT> inputs;
    for (wchar_t unit : text) {
        // Dropping the carriage return makes "\r\n" one Return instead of two.
        if (unit == L'\r') continue;
        if (unit == L'\n') {
            inputs.push_back(keyInput(VK_RETURN, false));
            inputs.push_back(keyInput(VK_RETURN, true));
        } else {
            inputs.push_back(unicodeInput(unit, false));
            inputs.push_back(unicodeInput(unit, true));
        }
    }
    return send(inputs);
}

std::optional<MouseButton> parseButton(std::wstring_view name) {
    if (name == L"left") return MouseButton::Left;
    if (name == L"right") return MouseButton::Right;
    if (name == L"middle") return MouseButton::Middle;
    return std::nullopt;
}

namespace {

// Absolute coordinates run from 0 to 65535 across the primary screen. At a width of 1920, x = 1919
// maps to 65535 and x = 960 to 32785. The size tests avoid a division by zero.
INPUT absoluteMove(POINT point) {
    int width = GetSystemMetrics(SM_CXSCREEN);
    int height = GetSystemMetrics(SM_CYSCREEN);
    INPUT move = {};
    move.type = INPUT_MOUSE;
    move.mi.dx = width > 1 ? MulDiv(point.x, 65535, width - 1) : 0;
    move.mi.dy = height > 1 ? MulDiv(point.y, 65535, height - 1) : 0;
    move.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    return move;
}

}  // namespace

bool clickAt(POINT point, MouseButton button, bool doubleClick) {
    // The pointer rests over the point first: a press while a late X motion puts it back
    // would land on the window under the old place.
    int corrections = 0;
    if (!settlePointerAt(point, corrections)) return false;
    DWORD down = button == MouseButton::Left    ? MOUSEEVENTF_LEFTDOWN
                 : button == MouseButton::Right ? MOUSEEVENTF_RIGHTDOWN
                                                : MOUSEEVENTF_MIDDLEDOWN;
    DWORD up = button == MouseButton::Left    ? MOUSEEVENTF_LEFTUP
               : button == MouseButton::Right ? MOUSEEVENTF_RIGHTUP
                                              : MOUSEEVENTF_MIDDLEUP;
    std::vector<INPUT> inputs{absoluteMove(point)};
    for (int i = 0; i < (doubleClick ? 2 : 1); ++i) {
        INPUT press = {};
        press.type = INPUT_MOUSE;
        press.mi.dwFlags = down;
        inputs.push_back(press);
        press.mi.dwFlags = up;
        inputs.push_back(press);
    }
    return send(inputs);
}

bool mouseMoveTo(POINT point) {
    std::vector<INPUT> inputs{absoluteMove(point)};
    return send(inputs);
}

// Needs three matching polls in a row, about 60 ms at best, and gives up after 100 polls, about
// two seconds. Hit, hit, miss, hit, hit, hit succeeds on the sixth poll with one correction. The
// count is added to `corrections`, so the caller sets its starting value.
bool settlePointerAt(POINT to, int& corrections) {
    if (!mouseMoveTo(to)) return false;
    int steady = 0;
    for (int poll = 0; poll < 100 && steady < 3; ++poll) {
        Sleep(20);
        POINT now{};
        if (!GetCursorPos(&now)) return false;
        if (now.x == to.x && now.y == to.y) {
            ++steady;
        } else {
            steady = 0;
            ++corrections;
            if (!mouseMoveTo(to)) return false;
        }
    }
    return steady >= 3;
}

bool leftButton(bool up) {
    INPUT press = {};
    press.type = INPUT_MOUSE;
    press.mi.dwFlags = up ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_LEFTDOWN;
    std::vector<INPUT> inputs{press};
    return send(inputs);
}

// A wheel notch is 120; negative values turn towards the user, and the cast to DWORD keeps their
// bit pattern.
bool wheelTurn(int delta) {
    INPUT turn = {};
    turn.type = INPUT_MOUSE;
    turn.mi.dwFlags = MOUSEEVENTF_WHEEL;
    turn.mi.mouseData = static_cast<DWORD>(delta);
    std::vector<INPUT> inputs{turn};
    return send(inputs);
}

// Best effort: without a foreground window, or if its process cannot be opened, it returns at
// once, and the caller is not told whether the wait timed out.
void waitForegroundIdle(DWORD timeoutMs) {
    HWND foreground = GetForegroundWindow();
    if (!foreground) return;
    DWORD pid = 0;
    GetWindowThreadProcessId(foreground, &pid);
    UniqueHandle process(OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, pid));
    if (process) WaitForInputIdle(process.get(), timeoutMs);
}

}  // namespace v3drive
