// Resizing another program's window, as a user dragging its frame would.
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

const CommandRegistrar registrar{
    {"set-size", "<window> width= height=: resize a top-level window (position and z-order kept)", setSize},
};

}  // namespace
}  // namespace v3drive
