// The by-window records a first start begins with. A console takes a paste key as a typed
// control character (Ctrl+V arrives as 0x16, Ctrl+C interrupts the running program), while
// the commands of its own menu paste and copy as the user would from there. Windows
// Terminal, and the console of recent systems, take Ctrl+V themselves: the general keys.
#include "core/config/KeyEvent.h"

namespace v3 {

namespace {

constexpr std::uint32_t kCommandMessage = 0x0111;  // WM_COMMAND, wParam the menu command

WindowKeyEventEntry consoleRecord(const char16_t* windowClass, std::uint32_t copyCommand, std::uint32_t pasteCommand) {
    WindowKeyEventEntry record;
    record.caption = windowClass;
    record.captionMatchCondition = WINDOW_CLASS_IS;
    record.keyEvent.method = KEYEVENT_METHOD_MESSAGE;
    record.keyEvent.copyMessageId = kCommandMessage;
    record.keyEvent.copyMessageParam1 = copyCommand;
    record.keyEvent.pasteMessageId = kCommandMessage;
    record.keyEvent.pasteMessageParam1 = pasteCommand;
    return record;
}

}  // namespace

std::vector<WindowKeyEventEntry> shippedWindowKeyEvents() {
    return {
        consoleRecord(u"ConsoleWindowClass", 0xFFF0, 0xFFF1),  // Windows: "Copy" and "Paste" of "Edit"
        consoleRecord(u"WineConsoleClass", 0x111, 0x112),      // Wine's console: the same commands
    };
}

}  // namespace v3
