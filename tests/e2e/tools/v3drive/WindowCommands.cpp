// Finding windows, waiting for them, and reporting where they are.
#include "Command.h"
#include "Poll.h"
#include "WindowSelector.h"

namespace v3drive {
namespace {

// Shared by find-window and wait-window, which differ only in the default time-out; an explicit
// timeout= overrides either. The control is reported only when child arguments led to a window
// other than the top-level one.
bool describeTarget(const Args& args, Json& out, long long defaultTimeoutMs) {
    auto target = resolveTarget(args, out, defaultTimeoutMs);
    if (!target) return false;
    out.set("window", describeWindow(target->window));
    if (target->control != target->window) out.set("control", describeWindow(target->control));
    return true;
}

bool findWindow(const Args& args, Json& out) { return describeTarget(args, out, 0); }
bool waitWindow(const Args& args, Json& out) { return describeTarget(args, out, 10000); }

bool waitGone(const Args& args, Json& out) {
    WindowQuery query = readWindowQuery(args);
    // Without this check an empty query would match all visible top-level windows, and the wait
    // would be for the whole desktop to empty.
    if (query.empty()) return fail(out, "wait-gone needs a window (class=, title=, hwnd= ...)");
    long long timeout = args.integer(L"timeout", 10000);
    std::vector<HWND> left;
    // Visibility defaults to visible only, so a window that is merely hidden counts as gone. With
    // hwnd= and no visible=, visibility is ignored and the window must really be destroyed.
    bool gone = pollFor(timeout, [&] {
        left = findTopWindows(query);
        return left.empty();
    });
    if (gone) return true;
    // The wait failed, so the last search found at least one window and front() is valid.
    out.set("window", describeWindow(left.front()));
    return fail(out, "the window is still there");
}

bool windowRect(const Args& args, Json& out) {
    auto target = resolveTarget(args, out, 0);
    if (!target) return false;
    RECT rect = {};
    GetWindowRect(target->control, &rect);
    RECT client = {};
    GetClientRect(target->control, &client);
    // GetClientRect always starts at 0,0. Mapping both corners moves it to the screen: a 200 by
    // 100 client area whose origin is at 50,80 becomes 50,80,250,180.
    MapWindowPoints(target->control, nullptr, reinterpret_cast<POINT*>(&client), 2);
    out.set("hwnd", handleNumber(target->control)).set("rect", rectJson(rect)).set("client", rectJson(client));
    return true;
}

bool listWindows(const Args& args, Json& out) {
    // Unlike the other commands, this one defaults to either visibility, so hidden windows are
    // listed too. An empty query is allowed and means all top-level windows, not the foreground
    // one.
    WindowQuery query = readWindowQuery(args, -1);
    bool withChildren = args.flag(L"children");
    Json windows = Json::array();
    for (HWND window : findTopWindows(query)) {
        Json description = describeWindow(window);
        if (withChildren) {
            Json children = Json::array();
            // Descendants of any depth arrive in one flat list, not nested by parent.
            for (HWND child : childWindows(window)) children.push(describeWindow(child));
            description.set("children", std::move(children));
        }
        windows.push(std::move(description));
    }
    out.set("windows", std::move(windows));
    return true;
}

bool listChildren(const Args& args, Json& out) {
    // When child arguments are given, the listing starts at that control, and the "window" member
    // then describes the control instead of its top-level window.
    auto target = resolveTarget(args, out, 0);
    if (!target) return false;
    Json children = Json::array();
    for (HWND child : childWindows(target->control)) children.push(describeWindow(child));
    out.set("window", describeWindow(target->control)).set("children", std::move(children));
    return true;
}

// The primary monitor's work area: where windows may go, the taskbar left out.
bool workArea(const Args&, Json& out) {
    RECT work = {};
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0)) return fail(out, "no work area");
    out.set("rect", rectJson(work));
    return true;
}

bool foreground(const Args& args, Json& out) {
    HWND window = GetForegroundWindow();
    if (!window) return fail(out, "no foreground window");
    out.set("window", describeWindow(window));
    GUITHREADINFO info = {};
    // GetGUIThreadInfo fails unless cbSize is set beforehand.
    info.cbSize = sizeof info;
    // Focus belongs to a thread's input queue, so it has to be asked of the thread that owns the
    // foreground window. If nothing there has the focus, the member is left out and the command
    // still succeeds.
    if (GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) && info.hwndFocus) {
        out.set("focus", describeWindow(info.hwndFocus));
    }
    return true;
}

bool setForeground(const Args& args, Json& out) {
    auto target = resolveTarget(args, out, 5000);
    if (!target) return false;
    // Lifting the lock time-out lets a background process hand the foreground over.
    SystemParametersInfoW(SPI_SETFOREGROUNDLOCKTIMEOUT, 0, nullptr, SPIF_SENDCHANGE);
    // The top-level window is activated even if the arguments name a control. The call's own
    // result is not used; the poll below decides by looking at which window really is in front.
    SetForegroundWindow(target->window);
    // wait= limits only this step, while timeout= limits the search for the window in
    // resolveTarget.
    bool ok = pollFor(args.integer(L"wait", 2000), [&] { return GetForegroundWindow() == target->window; });
    out.set("window", describeWindow(target->window));
    return ok || fail(out, "the window did not come to the foreground");
}

bool waitForeground(const Args& args, Json& out) {
    WindowQuery query = readWindowQuery(args);
    // An empty query would be met by any visible foreground window, so it is refused.
    if (query.empty()) return fail(out, "wait-foreground needs a window (class=, title=, hwnd= ...)");
    long long timeout = args.integer(L"timeout", 10000);
    bool ok = pollFor(timeout, [&] {
        HWND window = GetForegroundWindow();
        if (!window) return false;
        // Several windows can match the query, and any of them may be the one in front, so all are
        // compared. The search is repeated on each poll and thus also finds windows created
        // meanwhile.
        for (HWND candidate : findTopWindows(query)) {
            if (candidate == window) return true;
        }
        return false;
    });
    // Read afresh and reported on success and failure alike, so a failed wait shows which window
    // is in front instead.
    if (HWND window = GetForegroundWindow()) out.set("window", describeWindow(window));
    return ok || fail(out, "another window is in the foreground");
}

const CommandRegistrar registrar{
    {"find-window", "<window> [<child>]: describe a window (no waiting)", findWindow},
    {"wait-window", "<window> [<child>] [timeout=10000]: wait until it exists", waitWindow},
    {"wait-gone", "<window> [timeout=10000]: wait until no such window exists", waitGone},
    {"window-rect", "<window> [<child>]: window and client rectangles in screen coordinates", windowRect},
    {"list-windows", "[<window>] [visible=any] [children=1]: top-level windows", listWindows},
    {"list-children", "<window> [<child>]: all descendants with class, id and text", listChildren},
    {"foreground", "the foreground window and its focused control", foreground},
    {"work-area", "the primary monitor's work area (the desktop less the taskbar)", workArea},
    {"set-foreground", "<window> [wait=2000]: bring a window to the foreground", setForeground},
    {"wait-foreground", "<window> [timeout=10000]: wait until it is the foreground window", waitForeground},
};

}  // namespace
}  // namespace v3drive
