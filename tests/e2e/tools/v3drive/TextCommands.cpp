// Reading and setting window texts (captions, edit controls, static texts).
#include "Command.h"
#include "Poll.h"
#include "WindowSelector.h"

namespace v3drive {
namespace {

// A window without text and one that does not answer in time both give an empty string from
// windowText, so this command reports success with an empty text in either case.
bool getText(const Args& args, Json& out) {
    auto target = resolveTarget(args, out, 5000);
    if (!target) return false;
    out.set("hwnd", handleNumber(target->control)).set("text", windowText(target->control));
    return true;
}

// wait-text <window> [<child>] equals=... | contains=... [timeout=10000]
bool waitText(const Args& args, Json& out) {
    auto equals = args.text(L"equals");
    auto contains = args.text(L"contains");
    // Checked before the window is looked up, so a call without a text to wait for fails at once.
    // If both are given, equals decides and contains is not looked at.
    if (!equals && !contains) return fail(out, "wait-text needs equals= or contains=");
    long long timeout = args.integer(L"timeout", 10000);
    auto target = resolveTarget(args, out, timeout);
    if (!target) return false;
    // Kept outside the lambda so that the last text read is reported even when the wait fails.
    std::wstring text;
    bool ok = pollFor(timeout, [&] {
        text = windowText(target->control);
        if (equals) return text == *equals;
        return text.find(*contains) != std::wstring::npos;
    });
    out.set("text", text);
    return ok || fail(out, "the text did not appear");
}

bool setText(const Args& args, Json& out) {
    auto text = args.text(L"text");
    if (!text) return fail(out, "set-text needs text=");
    auto target = resolveTarget(args, out, 5000);
    if (!target) return false;
    DWORD_PTR result = 0;
    // The time-out keeps a hung target from blocking the tool. The system carries the WM_SETTEXT
    // string across processes, so our own pointer can be passed.
    if (!SendMessageTimeoutW(target->control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text->c_str()), SMTO_ABORTIFHUNG,
                             5000, &result)) {
        return fail(out, "WM_SETTEXT timed out");
    }
    out.set("hwnd", handleNumber(target->control));
    return true;
}

const CommandRegistrar registrar{
    {"get-text", "<window> [<child>]: WM_GETTEXT of the window or control", getText},
    {"wait-text", "<window> [<child>] equals=|contains= [timeout=10000]: wait for a text", waitText},
    {"set-text", "<window> [<child>] text=...: WM_SETTEXT", setText},
};

}  // namespace
}  // namespace v3drive
