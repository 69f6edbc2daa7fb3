// Latency measurements: how long after a key the program under test shows its effect.
#include "Command.h"
#include "Input.h"
#include "Poll.h"
#include "WindowSelector.h"

namespace v3drive {
namespace {

// key-to-text <window> [<child>] keys=enter equals=... [timeout=5000]: sends one key
// combination and polls the text every millisecond; "us" is the time from the key to the
// text in microseconds.
bool keyToText(const Args& args, Json& out) {
    auto keys = args.text(L"keys");
    auto equals = args.text(L"equals");
    if (!keys || !equals) return fail(out, "key-to-text needs keys= and equals=");
    auto combo = parseCombo(*keys);
    if (!combo) return fail(out, L"unknown key combination \"" + *keys + L"\"");
    const long long timeout = args.integer(L"timeout", 5000);
    auto target = resolveTarget(args, out, timeout);
    if (!target) return false;

    loadKeyboardMap();
    const Stopwatch clock;
    if (!sendCombo(*combo)) return fail(out, "SendInput failed");
    std::wstring text;
    for (;;) {
        text = windowText(target->control);
        const double elapsed = clock.milliseconds();
        if (text == *equals) {
            out.set("us", static_cast<std::int64_t>(elapsed * 1000.0));
            return true;
        }
        if (elapsed >= static_cast<double>(timeout)) break;
        Sleep(1);
    }
    out.set("text", text);
    return fail(out, "the text did not appear");
}

const CommandRegistrar registrar{
    {"key-to-text", "<window> [<child>] keys= equals= [timeout=5000]: microseconds from the key to the text",
     keyToText},
};

}  // namespace
}  // namespace v3drive
