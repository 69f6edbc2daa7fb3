// Focus and caret of another program's thread.
#include "Command.h"
#include "Poll.h"
#include "WindowSelector.h"

namespace v3drive {
namespace {

// caret [<window>]: the focused control and the caret rectangle (screen coordinates) of the
// thread owning the window (default: the foreground window).
bool caret(const Args& args, Json& out) {
    auto target = resolveTarget(args, out, 5000);
    if (!target) return false;
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(target->window, nullptr), &info)) {
        return fail(out, "GetGUIThreadInfo failed");
    }
    out.set("focus", info.hwndFocus ? describeWindow(info.hwndFocus) : Json::null());
    if (info.hwndCaret) {
        RECT rect = info.rcCaret;
        MapWindowPoints(info.hwndCaret, nullptr, reinterpret_cast<POINT*>(&rect), 2);
        out.set("caretWindow", handleNumber(info.hwndCaret)).set("caret", rectJson(rect));
    } else {
        out.set("caret", Json::null());
    }
    return true;
}

// wait-focus <window> <child> [timeout=10000]: until the window is in the foreground and the
// control has the keyboard focus.
bool waitFocus(const Args& args, Json& out) {
    long long timeout = args.integer(L"timeout", 10000);
    auto target = resolveTarget(args, out, timeout);
    if (!target) return false;
    bool ok = pollFor(timeout, [&] {
        if (GetForegroundWindow() != target->window) return false;
        GUITHREADINFO info = {};
        info.cbSize = sizeof info;
        return GetGUIThreadInfo(GetWindowThreadProcessId(target->window, nullptr), &info) &&
               info.hwndFocus == target->control;
    });
    return ok || fail(out, "the control did not get the focus");
}

const CommandRegistrar registrar{
    {"caret", "[<window>]: focused control and caret rectangle of the window's thread", caret},
    {"wait-focus", "<window> <child> [timeout=10000]: wait until the control has the focus", waitFocus},
};

}  // namespace
}  // namespace v3drive
