// Open popup menus (window class #32768): their items, and choosing one.
#include "Command.h"
#include "Input.h"
#include "Poll.h"
#include "WindowSelector.h"

namespace v3drive {
namespace {

constexpr UINT menuGetHandle = 0x01E1;  // MN_GETHMENU

HWND openMenuWindow(long long timeoutMs) {
    return pollFor(timeoutMs, [] {
        HWND found = nullptr;
        WindowQuery query;
        query.className = L"#32768";
        // The most recently opened submenu is the topmost one, first in z-order.
        auto windows = findTopWindows(query);
        if (!windows.empty()) found = windows.front();
        return found;
    });
}

struct MenuItem {
    int index = 0;
    UINT id = 0;
    std::wstring text;
    bool separator = false;
    bool grayed = false;
    bool checked = false;
    bool submenu = false;
};

std::vector<MenuItem> readItems(HMENU menu) {
    std::vector<MenuItem> items;
    int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        wchar_t text[512] = {};
        MENUITEMINFOW info = {};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_STRING;
        info.dwTypeData = text;
        info.cch = 511;
        if (!GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info)) continue;
        MenuItem item;
        item.index = i;
        item.id = info.wID;
        item.text = text;
        item.separator = (info.fType & MFT_SEPARATOR) != 0;
        item.grayed = (info.fState & MFS_GRAYED) != 0;
        item.checked = (info.fState & MFS_CHECKED) != 0;
        item.submenu = info.hSubMenu != nullptr;
        items.push_back(item);
    }
    return items;
}

Json itemsJson(const std::vector<MenuItem>& items) {
    Json list = Json::array();
    for (const auto& item : items) {
        list.push(Json::object()
                      .set("index", item.index)
                      .set("id", item.id)
                      .set("text", item.text)
                      .set("separator", item.separator)
                      .set("grayed", item.grayed)
                      .set("checked", item.checked)
                      .set("submenu", item.submenu));
    }
    return list;
}

bool menuItems(const Args& args, Json& out) {
    HWND window = openMenuWindow(args.integer(L"timeout", 5000));
    if (!window) return fail(out, "no open menu");
    out.set("window", describeWindow(window));
    auto menu = reinterpret_cast<HMENU>(SendMessageW(window, menuGetHandle, 0, 0));
    auto items = menu ? readItems(menu) : std::vector<MenuItem>{};
    if (items.empty()) return fail(out, "the menu's items cannot be read from another process here");
    out.set("items", itemsJson(items));
    return true;
}

// The mnemonic of a label: the character after a single "&" ("Exit(&X)" gives 'x').
std::optional<wchar_t> mnemonic(std::wstring_view label) {
    for (std::size_t i = 0; i + 1 < label.size(); ++i) {
        if (label[i] != L'&') continue;
        if (label[i + 1] != L'&') return label[i + 1];
        ++i;
    }
    return std::nullopt;
}

bool pressDown(int steps) {
    KeyCombo down{{}, VK_DOWN};
    for (int i = 0; i < steps; ++i) {
        if (!sendCombo(down)) return false;
        waitForegroundIdle(500);
    }
    KeyCombo enter{{}, VK_RETURN};
    return sendCombo(enter);
}

// Wine keeps menus inside their process, so another process may not read the items: then the
// label's mnemonic chooses the item, as a user's key press would.
bool chooseByMnemonic(const std::optional<std::wstring>& text, Json& out) {
    auto key = text ? mnemonic(*text) : std::nullopt;
    if (!key) return fail(out, "the menu's items cannot be read here: give a label with & or steps=");
    auto combo = parseCombo(std::wstring(1, *key));
    if (!combo) return fail(out, "the mnemonic is not a key");
    out.set("method", "mnemonic");
    return sendCombo(*combo) || fail(out, "SendInput failed");
}

// menu-choose text=Label | id=N | steps=N [method=keys|mouse]: "keys" walks to the item with the
// arrow keys and presses Return (menus take no other synthesised keys reliably); "mouse" clicks
// it; steps=N presses Down N times and Return without reading the menu.
bool menuChoose(const Args& args, Json& out) {
    auto text = args.text(L"text");
    auto id = args.integer(L"id");
    auto steps = args.integer(L"steps");
    if (!text && !id && !steps) return fail(out, "menu-choose needs text=, id= or steps=");
    std::wstring method = args.text(L"method", L"keys");
    HWND window = openMenuWindow(args.integer(L"timeout", 5000));
    if (!window) return fail(out, "no open menu");
    if (steps) return pressDown(static_cast<int>(*steps)) || fail(out, "SendInput failed");
    auto menu = reinterpret_cast<HMENU>(SendMessageW(window, menuGetHandle, 0, 0));
    auto items = menu ? readItems(menu) : std::vector<MenuItem>{};
    if (items.empty()) return chooseByMnemonic(text, out);
    const MenuItem* chosen = nullptr;
    int downs = 0;
    for (const auto& item : items) {
        if (item.separator) continue;
        ++downs;
        if ((text && plainLabel(item.text) == plainLabel(*text)) || (id && item.id == *id)) {
            chosen = &item;
            break;
        }
    }
    out.set("items", itemsJson(items));
    if (!chosen) return fail(out, "no such item in the menu");
    out.set("index", chosen->index);
    if (method == L"mouse") {
        RECT rect = {};
        if (!GetMenuItemRect(nullptr, menu, static_cast<UINT>(chosen->index), &rect)) {
            return fail(out, "GetMenuItemRect failed");
        }
        POINT centre = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
        return clickAt(centre, MouseButton::Left, false) || fail(out, "SendInput failed");
    }
    if (method != L"keys") return fail(out, "method must be keys or mouse");
    // With nothing highlighted, the first Down highlights the first item.
    return pressDown(downs) || fail(out, "SendInput failed");
}

const CommandRegistrar registrar{
    {"menu-items", "[timeout=5000]: the items of the open popup menu", menuItems},
    {"menu-choose", "text=Label|id=N|steps=N [method=keys|mouse] [timeout=5000]: choose an item of the open menu",
     menuChoose},
};

}  // namespace
}  // namespace v3drive
