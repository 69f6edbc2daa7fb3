// Moving and resizing another program's window, as a user dragging it or its frame would.
#include "Command.h"
#include "WindowSelector.h"

namespace v3drive {
namespace {

// set-size <window> width= height=: the window's outer size, its position and z-order kept.
bool setSize(const Args& args, Json& out) {
    auto width = args.integer(L"width");
    auto height = args.integer(L"height");
    if (!width || !height) return fail(out, "set-size needs width= and height=");
    auto target = resolveTarget(args, out, 5000);
    if (!target) return false;
    if (!SetWindowPos(target->window, nullptr, 0, 0, static_cast<int>(*width), static_cast<int>(*height),
                      SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE))
        return fail(out, "SetWindowPos failed");
    RECT rect = {};
    GetWindowRect(target->window, &rect);
    out.set("rect", rectJson(rect));
    return true;
}

// move-window <window> x= y= [topmost=1]: the window's outer top left corner, its size kept; with
// topmost=1 it stays above the other windows.
bool moveWindow(const Args& args, Json& out) {
    auto x = args.integer(L"x");
    auto y = args.integer(L"y");
    if (!x || !y) return fail(out, "move-window needs x= and y=");
    auto target = resolveTarget(args, out, 5000);
    if (!target) return false;
    const bool topmost = args.flag(L"topmost");
    if (!SetWindowPos(target->window, topmost ? HWND_TOPMOST : nullptr, static_cast<int>(*x), static_cast<int>(*y), 0,
                      0, SWP_NOSIZE | SWP_NOACTIVATE | (topmost ? 0 : SWP_NOZORDER)))
        return fail(out, "SetWindowPos failed");
    RECT rect = {};
    GetWindowRect(target->window, &rect);
    out.set("rect", rectJson(rect));
    return true;
}

const CommandRegistrar registrar{
    {"set-size", "<window> width= height=: resize a top-level window (position and z-order kept)", setSize},
    {"move-window", "<window> x= y= [topmost=1]: move a top-level window (size kept)", moveWindow},
};

}  // namespace
}  // namespace v3drive
