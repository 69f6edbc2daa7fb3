// The notification area. Wine 8 paints the icons inside Shell_TrayWnd (a bar along the bottom of
// its virtual desktop), the first one at right - 10, top + 10 of that window; Wine 10 gives each
// icon a child window of its own ("__wine_tray_icon"), in its taskbar or, without its shell, in
// a small Shell_TrayWnd at the top left.
#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "Command.h"
#include "Input.h"
#include "Poll.h"
#include "WindowSelector.h"

namespace v3drive {
namespace {

constexpr int iconSize = 16;

HWND trayWindow(long long timeoutMs) {
    return pollFor(timeoutMs, [] { return FindWindowW(L"Shell_TrayWnd", nullptr); });
}

BOOL CALLBACK collectIconWindow(HWND window, LPARAM param) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    RECT rect = {};
    if (std::wstring_view(name) == L"__wine_tray_icon" && IsWindowVisible(window) && GetWindowRect(window, &rect))
        reinterpret_cast<std::vector<RECT>*>(param)->push_back(rect);
    return TRUE;
}

RECT squareAround(POINT centre) {
    return {centre.x - iconSize / 2, centre.y - iconSize / 2, centre.x + iconSize / 2, centre.y + iconSize / 2};
}

// The square of icon number `index`, counted from the right, in screen coordinates.
std::optional<RECT> iconRect(HWND tray, long long index, long long spacing) {
    std::vector<RECT> icons;
    EnumChildWindows(tray, collectIconWindow, reinterpret_cast<LPARAM>(&icons));
    if (!icons.empty()) {
        std::sort(icons.begin(), icons.end(), [](const RECT& a, const RECT& b) { return a.left > b.left; });
        if (index < 0 || index >= static_cast<long long>(icons.size())) return std::nullopt;
        const RECT& cell = icons[static_cast<std::size_t>(index)];
        return squareAround({(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
    }
    RECT bar = {};
    GetWindowRect(tray, &bar);
    return squareAround({bar.right - 10 - static_cast<LONG>(index * spacing), bar.top + 10});
}

std::optional<RECT> requestedIcon(const Args& args, Json& out, RECT& trayRect) {
    HWND tray = trayWindow(args.integer(L"timeout", 5000));
    if (!tray) {
        fail(out, "no Shell_TrayWnd");
        return std::nullopt;
    }
    GetWindowRect(tray, &trayRect);
    auto icon = iconRect(tray, args.integer(L"index", 0), args.integer(L"spacing", 24));
    if (!icon) fail(out, "no such icon");
    return icon;
}

// tray-icon [index=0] [spacing=24]: the 16x16 square of an icon, counted from the right.
bool trayIcon(const Args& args, Json& out) {
    RECT tray = {};
    auto icon = requestedIcon(args, out, tray);
    if (!icon) return false;
    out.set("rect", rectJson(*icon)).set("tray", rectJson(tray));
    return true;
}

// tray-click [button=right|left] [double=1] [index=0] [spacing=24]: clicks the middle of an icon.
bool trayClick(const Args& args, Json& out) {
    auto button = parseButton(args.text(L"button", L"right"));
    if (!button) return fail(out, "button must be left, right or middle");
    RECT tray = {};
    auto icon = requestedIcon(args, out, tray);
    if (!icon) return false;
    POINT point = {(icon->left + icon->right) / 2, (icon->top + icon->bottom) / 2};
    if (!clickAt(point, *button, args.flag(L"double"))) return fail(out, "SendInput failed");
    out.set("x", static_cast<int>(point.x)).set("y", static_cast<int>(point.y)).set("tray", rectJson(tray));
    return true;
}

const CommandRegistrar registrar{
    {"tray-icon", "[index=0] [spacing=24]: the square of a notification icon, counted from the right", trayIcon},
    {"tray-click", "[button=right|left] [double=1] [index=0] [spacing=24]: click a notification icon", trayClick},
};

}  // namespace
}  // namespace v3drive
