// The notification area: Wine's virtual desktop paints icons inside Shell_TrayWnd, the first
// one at right - 10, top + 10 of that window.
#include "Command.h"
#include "Input.h"
#include "Poll.h"
#include "WindowSelector.h"

namespace v3drive {
namespace {

HWND trayWindow(long long timeoutMs) {
    return pollFor(timeoutMs, [] { return FindWindowW(L"Shell_TrayWnd", nullptr); });
}

// tray-click [button=right|left] [double=1] [index=0] [spacing=24]: icon number `index`
// counted from the right.
bool trayClick(const Args& args, Json& out) {
    auto button = parseButton(args.text(L"button", L"right"));
    if (!button) return fail(out, "button must be left, right or middle");
    HWND tray = trayWindow(args.integer(L"timeout", 5000));
    if (!tray) return fail(out, "no Shell_TrayWnd");
    RECT rect = {};
    GetWindowRect(tray, &rect);
    long long index = args.integer(L"index", 0);
    long long spacing = args.integer(L"spacing", 24);
    POINT point = {rect.right - 10 - static_cast<LONG>(index * spacing), rect.top + 10};
    if (!clickAt(point, *button, args.flag(L"double"))) return fail(out, "SendInput failed");
    out.set("x", static_cast<int>(point.x)).set("y", static_cast<int>(point.y)).set("tray", rectJson(rect));
    return true;
}

const CommandRegistrar registrar{
    {"tray-click", "[button=right|left] [double=1] [index=0] [spacing=24]: click a notification icon", trayClick},
};

}  // namespace
}  // namespace v3drive
