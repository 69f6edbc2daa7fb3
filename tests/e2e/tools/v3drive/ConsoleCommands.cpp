// The text on a console window's screen, read through the console itself: what a user
// sees after a paste into it.
#include "Command.h"
#include "Poll.h"

#include <string>

namespace v3drive {
namespace {

// The screen buffer of the console that process `pid` belongs to, one line per row with
// its trailing blanks cut; nothing when the console cannot be reached.
std::optional<std::wstring> consoleScreen(DWORD pid) {
    // Attaching to a console gives the process that console's standard handles: the
    // driver's answers must still go to the pipe they were going to.
    const HANDLE standard[] = {GetStdHandle(STD_INPUT_HANDLE), GetStdHandle(STD_OUTPUT_HANDLE),
                               GetStdHandle(STD_ERROR_HANDLE)};
    struct Restore {
        const HANDLE* handles;
        ~Restore() {
            SetStdHandle(STD_INPUT_HANDLE, handles[0]);
            SetStdHandle(STD_OUTPUT_HANDLE, handles[1]);
            SetStdHandle(STD_ERROR_HANDLE, handles[2]);
        }
    } restore{standard};
    FreeConsole();
    if (!AttachConsole(pid)) return std::nullopt;
    std::optional<std::wstring> screen;
    HANDLE output = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (output != INVALID_HANDLE_VALUE && GetConsoleScreenBufferInfo(output, &info)) {
        std::wstring text;
        std::wstring row(static_cast<std::size_t>(info.dwSize.X), L' ');
        for (SHORT y = 0; y < info.dwSize.Y; ++y) {
            DWORD read = 0;
            if (!ReadConsoleOutputCharacterW(output, row.data(), info.dwSize.X, COORD{0, y}, &read)) break;
            std::wstring line(row.data(), read);
            line.erase(line.find_last_not_of(L' ') + 1);
            text += line;
            text += L'\n';
        }
        text.erase(text.find_last_not_of(L'\n') + 1);
        screen = std::move(text);
    }
    if (output != INVALID_HANDLE_VALUE) CloseHandle(output);
    FreeConsole();
    return screen;
}

// console-text pid=N [contains=... timeout=10000]: the console's screen; with contains=,
// waits until it shows the text.
bool consoleText(const Args& args, Json& out) {
    auto pid = args.integer(L"pid");
    if (!pid) return fail(out, "console-text needs pid=<a process of the console>");
    auto wanted = args.text(L"contains");
    std::optional<std::wstring> screen;
    const bool found = pollFor(wanted ? args.integer(L"timeout", 10000) : 0, [&] {
        screen = consoleScreen(static_cast<DWORD>(*pid));
        return screen && (!wanted || screen->find(*wanted) != std::wstring::npos);
    });
    if (!screen) return fail(out, "the console cannot be reached");
    out.set("text", *screen);
    return found || fail(out, L"the console does not show " + *wanted);
}

const CommandRegistrar registrar{
    {"console-text", "pid=N [contains=...] [timeout=10000]: the text on the screen of the process's console",
     consoleText},
};

}  // namespace
}  // namespace v3drive
