// How long after a hotkey a program's window is on the screen and takes the keyboard.
#include "Command.h"
#include "Input.h"
#include "WindowSelector.h"

namespace v3drive {
namespace {

// The foreground window when it matches the query and its thread has a focused control.
bool shownAndFocused(const WindowQuery& query) {
    HWND foreground = GetForegroundWindow();
    if (!foreground) return false;
    WindowQuery exact = query;
    exact.hwnd = foreground;
    if (findTopWindows(exact).empty()) return false;
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(GetWindowThreadProcessId(foreground, nullptr), &info) && info.hwndFocus != nullptr;
}

// key-to-window <window> keys=alt+x [timeout=5000]: sends one key combination and polls
// every millisecond until a visible window of the query is the foreground window with a
// focused control; "us" is that time in microseconds.
bool keyToWindow(const Args& args, Json& out) {
    auto keys = args.text(L"keys");
    if (!keys) return fail(out, "key-to-window needs keys=");
    auto combo = parseCombo(*keys);
    if (!combo) return fail(out, L"unknown key combination \"" + *keys + L"\"");
    const WindowQuery query = readWindowQuery(args, 1);
    if (query.empty()) return fail(out, "key-to-window needs a window (class=, pid=, ...)");
    const double timeout = static_cast<double>(args.integer(L"timeout", 5000));

    LARGE_INTEGER frequency;
    LARGE_INTEGER start;
    LARGE_INTEGER now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    if (!sendCombo(*combo)) return fail(out, "SendInput failed");
    for (;;) {
        QueryPerformanceCounter(&now);
        const double elapsed = static_cast<double>(now.QuadPart - start.QuadPart) * 1000.0 /
                               static_cast<double>(frequency.QuadPart);
        if (shownAndFocused(query)) {
            out.set("us", static_cast<std::int64_t>(elapsed * 1000.0));
            out.set("window", describeWindow(GetForegroundWindow()));
            return true;
        }
        if (elapsed >= timeout) break;
        Sleep(1);
    }
    return fail(out, "the window was not shown with the focus");
}

const CommandRegistrar registrar{
    {"key-to-window", "<window> keys= [timeout=5000]: microseconds from the key to the window shown and focused",
     keyToWindow},
};

}  // namespace
}  // namespace v3drive
