// Posting and sending window messages, for tests that skip the keyboard.
#include "Command.h"
#include "WindowSelector.h"

#include <cwchar>

namespace v3drive {
namespace {

// Delivers one message to a window chosen on the command line, either posted without waiting for
// it to be handled or sent with a time limit and its result reported. Both commands first read
// msg=, wparam= and lparam= into one struct, so a bad message fails before a target window is
// resolved. The message text is tried as a registered name, then against the table of names, then
// as a plain number.
struct NamedMessage {
    const wchar_t* name;
    UINT value;
};

constexpr NamedMessage namedMessages[] = {
    {L"WM_NULL", WM_NULL},
    {L"WM_CLOSE", WM_CLOSE},
    {L"WM_QUIT", WM_QUIT},
    {L"WM_COMMAND", WM_COMMAND},
    {L"WM_SYSCOMMAND", WM_SYSCOMMAND},
    {L"WM_HOTKEY", WM_HOTKEY},
    {L"WM_KEYDOWN", WM_KEYDOWN},
    {L"WM_KEYUP", WM_KEYUP},
    {L"WM_CHAR", WM_CHAR},
    {L"WM_PASTE", WM_PASTE},
    {L"WM_COPY", WM_COPY},
    {L"WM_QUERYENDSESSION", WM_QUERYENDSESSION},
    {L"WM_ENDSESSION", WM_ENDSESSION},
    {L"WM_USER", WM_USER},
    {L"WM_APP", WM_APP},
};

// A number, a message name, a name plus an offset ("WM_USER+100"), or a message that
// programs register by name ("registered:TaskbarCreated").
std::optional<UINT> parseMessage(const std::wstring& text) {
    constexpr std::wstring_view kRegistered = L"registered:";
    if (text.rfind(kRegistered, 0) == 0) {
        // Windows gives the same number to every program in the session that registers the same
        // string, so this matches the number the target got. Zero means that registration failed.
        const UINT registered = RegisterWindowMessageW(text.c_str() + kRegistered.size());
        if (registered) return registered;
        return std::nullopt;
    }
    std::wstring name = text;
    long offset = 0;
    if (auto plus = text.find(L'+'); plus != std::wstring::npos) {
        name = text.substr(0, plus);
        wchar_t* end = nullptr;
        // Base 0 accepts decimal, 0x hex and octal with a leading 0, so "+010" adds 8. Anything
        // left after the number rejects the whole text.
        offset = std::wcstol(text.c_str() + plus + 1, &end, 0);
        if (*end != L'\0') return std::nullopt;
    }
    for (const auto& message : namedMessages) {
        // Names match exactly, case included. "WM_USER+100" gives 0x400 + 100 = 1124.
        if (name == message.name) return message.value + static_cast<UINT>(offset);
    }
    wchar_t* end = nullptr;
    // The full text is parsed here, not the part before the plus, so an offset works only after a
    // name: "0x400+100" stops at the plus and is rejected. The empty check is needed because an
    // empty text would otherwise pass as 0.
    unsigned long value = std::wcstoul(text.c_str(), &end, 0);
    if (!text.empty() && *end == L'\0') return static_cast<UINT>(value);
    return std::nullopt;
}

struct MessageArgs {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

// An empty return means the error is already in out, so callers just return false.
std::optional<MessageArgs> readMessage(const Args& args, Json& out) {
    auto name = args.text(L"msg");
    if (!name) {
        fail(out, "needs msg= (a number, a WM_ name or WM_USER+N)");
        return std::nullopt;
    }
    auto message = parseMessage(*name);
    if (!message) {
        fail(out, L"unknown message " + *name);
        return std::nullopt;
    }
    return MessageArgs{*message, static_cast<WPARAM>(args.integer(L"wparam", 0)),
                       static_cast<LPARAM>(args.integer(L"lparam", 0))};
}

// post-message <window> msg= [wparam=] [lparam=] [thread=1]: thread=1 posts to the thread
// that owns the window (for hidden windows whose thread takes messages in its loop).
bool postMessage(const Args& args, Json& out) {
    auto message = readMessage(args, out);
    if (!message) return false;
    bool toThread = args.flag(L"thread");
    auto target = resolveTarget(args, out, 5000);
    if (!target) return false;
    out.set("hwnd", handleNumber(target->control));
    if (toThread) {
        // A message posted to a thread carries no window handle, so DispatchMessage passes it to
        // no window procedure; only the thread's own loop can act on it.
        DWORD thread = GetWindowThreadProcessId(target->control, nullptr);
        return PostThreadMessageW(thread, message->message, message->wParam, message->lParam) ||
               fail(out, "PostThreadMessage failed");
    }
    // Success means the message was queued, not that the window handled it.
    return PostMessageW(target->control, message->message, message->wParam, message->lParam) ||
           fail(out, "PostMessage failed");
}

bool sendMessage(const Args& args, Json& out) {
    auto message = readMessage(args, out);
    if (!message) return false;
    auto target = resolveTarget(args, out, 5000);
    if (!target) return false;
    UINT waitMs = static_cast<UINT>(args.integer(L"wait", 5000));
    DWORD_PTR result = 0;
    // With SMTO_ABORTIFHUNG the call can fail before the wait is over if the receiving thread
    // appears hung.
    if (!SendMessageTimeoutW(target->control, message->message, message->wParam, message->lParam, SMTO_ABORTIFHUNG,
                             waitMs, &result)) {
        return fail(out, "SendMessageTimeout failed or timed out");
    }
    out.set("hwnd", handleNumber(target->control)).set("result", static_cast<std::int64_t>(result));
    return true;
}

const CommandRegistrar registrar{
    {"post-message", "<window> [<child>] msg= [wparam=] [lparam=] [thread=1]", postMessage},
    {"send-message", "<window> [<child>] msg= [wparam=] [lparam=] [wait=5000]: with the result", sendMessage},
};

}  // namespace
}  // namespace v3drive
