// How long after a hotkey a program's window is on the screen and takes the keyboard.
#include <algorithm>
#include <vector>

#include "Command.h"
#include "Input.h"
#include "Poll.h"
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

// The window in front and its focused control.
struct Front {
    HWND window = nullptr;
    HWND focus = nullptr;
};

Front currentFront() {
    Front front{GetForegroundWindow(), nullptr};
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    if (front.window && GetGUIThreadInfo(GetWindowThreadProcessId(front.window, nullptr), &info))
        front.focus = info.hwndFocus;
    return front;
}

// How long a program's thread stays busy after its window went: for kWindowMs from the moment
// the window is seen hidden, WM_NULL is sent to it again and again, and the figure is the longest
// time one of them was kept waiting. The thread may answer in the middle of its work, while it
// waits on another program, so the longest stretch of work counts, not the first answer; a busy
// machine keeps answers waiting now and then by itself, as the floor shows.
std::int64_t microsecondsBusy(HWND window, long long timeoutMs) {
    constexpr double kWindowMs = 500;
    const Stopwatch clock;
    double longest = 0;
    while (clock.milliseconds() < kWindowMs) {
        const double sent = clock.milliseconds();
        DWORD_PTR result = 0;
        if (!SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, static_cast<UINT>(timeoutMs), &result)) return -1;
        longest = std::max(longest, clock.milliseconds() - sent);
    }
    return static_cast<std::int64_t>(longest * 1000.0);
}

// popup-latency <window> keys=alt+x [mode=held|tap] [rounds=20] [close=escape] [timeout=5000]
// [idle=0|1] [change=0|1]:
// from the window in front (its focused control), `rounds` times: one SendInput burst of the
// hotkey, polled every millisecond until a window of the query is in front with a focused
// control, then `close` and back to the first window. With mode=held the keys stay down
// until the window shows (a user holding them), with mode=tap they are released in the same
// burst. One driver process does every round, so no process start lands in a figure.
// "us" lists each round's time in microseconds, "median" their median, "helped" the rounds
// in which the first window did not come back by itself within a fifth of the timeout.
// With idle=1, "idle_us" and "idle_median" give each round's time its thread was busy after
// the window was seen hidden (see microsecondsBusy); with change=1 each round first presses
// Home, then Right (odd rounds) or Left (even rounds), which opens or closes a first folder.
bool popupLatency(const Args& args, Json& out) {
    auto keys = args.text(L"keys");
    if (!keys) return fail(out, "popup-latency needs keys=");
    auto combo = parseCombo(*keys);
    auto close = parseCombo(args.text(L"close", L"escape"));
    if (!combo || !close) return fail(out, "unknown key combination");
    const std::wstring mode = args.text(L"mode", L"held");
    if (mode != L"held" && mode != L"tap") return fail(out, "mode= is held or tap");
    const WindowQuery query = readWindowQuery(args, 1);
    if (query.empty()) return fail(out, "popup-latency needs a window (class=, pid=, ...)");
    const long long timeout = args.integer(L"timeout", 5000);
    const long long rounds = args.integer(L"rounds", 20);
    const bool idle = args.integer(L"idle", 0) != 0;
    const bool change = args.integer(L"change", 0) != 0;
    const auto home = parseCombo(L"home");
    const auto right = parseCombo(L"right");
    const auto left = parseCombo(L"left");
    if (!home || !right || !left) return fail(out, "unknown key combination");

    const Front target = currentFront();
    if (!target.window || !target.focus) return fail(out, "no window with a focused control is in front");
    loadKeyboardMap();
    const auto targetInFront = [&] {
        const Front front = currentFront();
        return front.window == target.window && front.focus == target.focus;
    };
    std::vector<std::int64_t> samples;
    std::vector<std::int64_t> idleSamples;
    Json list = Json::array();
    Json idleList = Json::array();
    std::int64_t helped = 0;
    for (long long round = 0; round < rounds; ++round) {
        // The program gives the focus back itself; the driver steps in only when it did not,
        // and counts it, since a figure taken that way hides a fault of the program.
        if (!pollFor(timeout / 5, targetInFront, 1)) {
            ++helped;
            SystemParametersInfoW(SPI_SETFOREGROUNDLOCKTIMEOUT, 0, nullptr, SPIF_SENDCHANGE);
            SetForegroundWindow(target.window);
            if (!pollFor(timeout, targetInFront, 1)) {
                const Front front = currentFront();
                out.set("round", static_cast<std::int64_t>(round));
                out.set("front", front.window ? describeWindow(front.window) : Json::null());
                out.set("focus", front.focus ? describeWindow(front.focus) : Json::null());
                return fail(out, "the first window did not come back");
            }
        }
        const Stopwatch clock;
        if (!(mode == L"tap" ? sendCombo(*combo) : sendKeyState(*combo, false))) return fail(out, "SendInput failed");
        const bool shown = pollFor(
            timeout, [&] { return shownAndFocused(query); }, 1);
        const double elapsed = clock.milliseconds();
        if (mode == L"held") sendKeyState(*combo, true);
        if (!shown) return fail(out, "the window was not shown with the focus");
        samples.push_back(static_cast<std::int64_t>(elapsed * 1000.0));
        list.push(Json::number(samples.back()));
        const HWND shownWindow = GetForegroundWindow();
        if (change) {
            sendCombo(*home);
            sendCombo(round % 2 == 0 ? *right : *left);  // taken before the close key, in input order
        }
        sendCombo(*close);
        if (idle) {
            if (!pollFor(
                    timeout, [&] { return !IsWindowVisible(shownWindow); }, 0))
                return fail(out, "the window stayed after the close key");
            idleSamples.push_back(microsecondsBusy(shownWindow, timeout));
            idleList.push(Json::number(idleSamples.back()));
        }
        if (!pollFor(
                timeout, [&] { return !shownAndFocused(query); }, 1))
            return fail(out, "the window stayed after the close key");
    }
    std::vector<std::int64_t> sorted = samples;
    std::sort(sorted.begin(), sorted.end());
    out.set("us", std::move(list));
    out.set("helped", helped);
    if (!sorted.empty()) out.set("median", sorted[sorted.size() / 2]);
    if (idle) {
        std::sort(idleSamples.begin(), idleSamples.end());
        out.set("idle_us", std::move(idleList));
        if (!idleSamples.empty()) out.set("idle_median", idleSamples[idleSamples.size() / 2]);
    }
    return true;
}

const CommandRegistrar registrar{
    {"popup-latency",
     "<window> keys= [mode=held|tap] [rounds=20] [close=escape] [timeout=5000] [idle=0|1] [change=0|1]: "
     "microseconds from one burst of the hotkey to the window in front, each round from the window in front at "
     "the start; with idle=1 also how long the window's thread was busy after the close",
     popupLatency},
};

}  // namespace
}  // namespace v3drive
