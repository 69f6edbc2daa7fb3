// Dragging with the left button and turning the wheel, as a hand does: paced moves, so
// the program sees the drag begin, the pointer travel and rest, and the button go up.
#include "Command.h"
#include "Input.h"

namespace v3drive {
namespace {

constexpr DWORD stepPauseMs = 25;

POINT pointOf(const Args& args, const wchar_t* x, const wchar_t* y, bool& ok) {
    auto px = args.integer(x);
    auto py = args.integer(y);
    ok = ok && px && py;
    return {static_cast<LONG>(px.value_or(0)), static_cast<LONG>(py.value_or(0))};
}

bool travel(POINT from, POINT to, int steps) {
    for (int i = 1; i <= steps; ++i) {
        const POINT at{from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps};
        if (!mouseMoveTo(at)) return false;
        Sleep(stepPauseMs);
    }
    return true;
}

// drag x= y= to-x= to-y= [steps=10] [rest=300]: button down at the first point, paced moves
// to the second, a rest there (moves of one pixel back and forth), button up.
bool drag(const Args& args, Json& out) {
    bool ok = true;
    const POINT from = pointOf(args, L"x", L"y", ok);
    const POINT to = pointOf(args, L"to-x", L"to-y", ok);
    if (!ok) return fail(out, "drag needs x= y= to-x= to-y=");
    const int steps = static_cast<int>(args.integer(L"steps", 10));
    const DWORD rest = static_cast<DWORD>(args.integer(L"rest", 300));
    int corrections = 0;
    if (!settlePointerAt(from, corrections)) return fail(out, "the pointer does not stay at the start point");
    out.set("corrections", corrections);
    if (!leftButton(false)) return fail(out, "SendInput failed");
    Sleep(stepPauseMs * 4);
    if (!travel(from, to, steps < 1 ? 1 : steps)) return fail(out, "SendInput failed");
    for (DWORD waited = 0; waited < rest; waited += stepPauseMs * 2) {
        mouseMoveTo({to.x + 1, to.y});
        Sleep(stepPauseMs);
        mouseMoveTo(to);
        Sleep(stepPauseMs);
    }
    if (!leftButton(true)) return fail(out, "SendInput failed");
    waitForegroundIdle(500);
    return true;
}

// wheel x= y= [delta=-120] [count=1]: the pointer to the point, once it stays there the
// wheel turned.
bool wheel(const Args& args, Json& out) {
    bool ok = true;
    const POINT at = pointOf(args, L"x", L"y", ok);
    if (!ok) return fail(out, "wheel needs x= y=");
    const int delta = static_cast<int>(args.integer(L"delta", -120));
    const int count = static_cast<int>(args.integer(L"count", 1));
    int corrections = 0;  // how often the pointer had to be put back: shown in the answer
    if (!settlePointerAt(at, corrections)) return fail(out, "the pointer does not stay at the point");
    out.set("corrections", corrections);
    for (int i = 0; i < count; ++i) {
        if (!wheelTurn(delta)) return fail(out, "SendInput failed");
        Sleep(stepPauseMs);
    }
    waitForegroundIdle(500);
    return true;
}

const CommandRegistrar registrar{
    {"drag", "x= y= to-x= to-y= [steps=10] [rest=300]: drag with the left button (screen points)", drag},
    {"wheel", "x= y= [delta=-120] [count=1]: turn the mouse wheel over a point", wheel},
};

}  // namespace
}  // namespace v3drive
