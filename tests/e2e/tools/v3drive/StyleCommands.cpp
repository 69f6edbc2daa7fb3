// A window's styles and layering, for checks that pixels cannot make (layered windows stay
// opaque in Wine's virtual desktop).
#include "Command.h"
#include "WindowSelector.h"

namespace v3drive {
namespace {

// window-style <window> [<child>]: style, extended style and, for a layered window, its alpha.
bool windowStyle(const Args& args, Json& out) {
    auto target = resolveTarget(args, out, 5000);
    if (!target) return false;
    const LONG_PTR exStyle = GetWindowLongPtrW(target->control, GWL_EXSTYLE);
    out.set("style", static_cast<std::int64_t>(GetWindowLongPtrW(target->control, GWL_STYLE)))
        .set("exstyle", static_cast<std::int64_t>(exStyle))
        .set("layered", (exStyle & WS_EX_LAYERED) != 0);
    BYTE alpha = 0;
    DWORD flags = 0;
    if ((exStyle & WS_EX_LAYERED) && GetLayeredWindowAttributes(target->control, nullptr, &alpha, &flags) &&
        (flags & LWA_ALPHA))
        out.set("alpha", static_cast<int>(alpha));
    return true;
}

const CommandRegistrar registrar{
    {"window-style", "<window> [<child>]: style, extended style, layered and alpha", windowStyle},
};

}  // namespace
}  // namespace v3drive
