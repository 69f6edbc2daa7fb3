// Pressing dialog buttons.
#include "Command.h"
#include "Input.h"
#include "Poll.h"
#include "WindowSelector.h"

namespace v3drive {
namespace {

// click-button <dialog> id=N | text=Label [method=command|bm-click|mouse]
// "command" posts the button's WM_COMMAND to its parent: it never blocks on a modal loop the
// click opens, and needs no focus. "mouse" clicks the button's centre like a user.
bool clickButton(const Args& args, Json& out) {
    auto id = args.integer(L"id");
    auto text = args.text(L"text");
    if (!id && !text) return fail(out, "click-button needs id= or text=");
    auto dialog = resolveTarget(args, out, 10000);
    if (!dialog) return false;

    ChildQuery buttonQuery;
    buttonQuery.className = L"Button";
    if (id) buttonQuery.id = static_cast<int>(*id);
    buttonQuery.text = text;
    HWND button = pollFor(args.integer(L"timeout", 10000), [&] { return findChild(dialog->control, buttonQuery); });
    if (!button) return fail(out, "no such button in the dialog");
    out.set("button", describeWindow(button));
    if (!IsWindowEnabled(button)) return fail(out, "the button is disabled");

    std::wstring method = args.text(L"method", L"command");
    if (method == L"command") {
        HWND parent = GetParent(button);
        WPARAM command = MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(button)), BN_CLICKED);
        if (!PostMessageW(parent, WM_COMMAND, command, reinterpret_cast<LPARAM>(button))) {
            return fail(out, "PostMessage failed");
        }
        return true;
    }
    if (method == L"bm-click") {
        return PostMessageW(button, BM_CLICK, 0, 0) || fail(out, "PostMessage failed");
    }
    if (method == L"mouse") {
        RECT rect = {};
        GetWindowRect(button, &rect);
        POINT centre = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
        return clickAt(centre, MouseButton::Left, false) || fail(out, "SendInput failed");
    }
    return fail(out, "method must be command, bm-click or mouse");
}

const CommandRegistrar registrar{
    {"click-button", "<dialog> id=N|text=Label [method=command|bm-click|mouse] [timeout=10000]", clickButton},
};

}  // namespace
}  // namespace v3drive
