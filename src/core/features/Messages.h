#pragma once
// Window-message and key numbers the core acts on. The system's own values are
// repeated here because the core never includes <windows.h>; they never change.
#include <cstdint>

#include "platform/Types.h"

namespace v3 {

namespace msg {
inline constexpr unsigned kNull = 0x0000;
inline constexpr unsigned kCancelMode = 0x001F;
inline constexpr unsigned kNcActivate = 0x0086;
inline constexpr unsigned kTimer = 0x0113;
inline constexpr unsigned kHotkey = 0x0312;
inline constexpr unsigned kKeyDown = 0x0100;
inline constexpr unsigned kKeyUp = 0x0101;
inline constexpr unsigned kSysKeyDown = 0x0104;
inline constexpr unsigned kSysKeyUp = 0x0105;
inline constexpr unsigned kLButtonDown = 0x0201;
inline constexpr unsigned kRButtonUp = 0x0205;
inline constexpr unsigned kClipboardUpdate = 0x031D;
inline constexpr unsigned kUser = 0x0400;
}  // namespace msg

// The program's own messages.
inline constexpr unsigned WM_NOTIFY_ICON = msg::kUser + 100;
inline constexpr unsigned WM_TREE_CLOSE = msg::kUser + 102;
inline constexpr unsigned WM_TIPS_CHANGE = msg::kUser + 103;
inline constexpr unsigned WM_KEY_HOOK = msg::kUser + 104;
// Posted by the find dialog to the popup.
inline constexpr unsigned WM_FIND_CLOSE = msg::kUser + 105;
inline constexpr unsigned WM_FIND_NEXT = msg::kUser + 106;
inline constexpr unsigned WM_FIND_PREV = msg::kUser + 107;
inline constexpr unsigned WM_FIND_ONCE = msg::kUser + 108;
// Posted by the clipboard reader thread after each change it read.
inline constexpr unsigned WM_CLIPBOARD_READ = msg::kUser + 109;

// Hotkey ids.
inline constexpr int HOTKEY_POPUP = 0;
inline constexpr int HOTKEY_FIFO = 1;
inline constexpr int HOTKEY_PASTE = 2;
inline constexpr int HOTKEY_SETTINGS_NEXT = 3;
inline constexpr int HOTKEY_SETTINGS_PREV = 4;
inline constexpr int HOTKEY_FOLDER_BASE = 5;
inline constexpr int HOTKEY_IGNORED = 99;

// Timer ids.
inline constexpr unsigned TIMER_WINDOW_CHECK = 606;
inline constexpr unsigned TIMER_RECORD_COPIES = 607;    // records the queued copies while idle
inline constexpr unsigned TIMER_DATA_FILE_WATCH = 608;  // looks for another program's change of the data file
inline constexpr unsigned TIMER_SELECT_BY_TYPING = 610;

// RegisterHotKey modifier bits, used in settings and data alike.
inline constexpr unsigned MODIFIER_ALT = 1;
inline constexpr unsigned MODIFIER_CONTROL = 2;
inline constexpr unsigned MODIFIER_SHIFT = 4;

namespace vk {
inline constexpr int kBack = 0x08;
inline constexpr int kTab = 0x09;
inline constexpr int kReturn = 0x0D;
inline constexpr int kShift = 0x10;
inline constexpr int kControl = 0x11;
inline constexpr int kMenu = 0x12;  // Alt
inline constexpr int kEscape = 0x1B;
inline constexpr int kSpace = 0x20;
inline constexpr int kLeft = 0x25;
inline constexpr int kUp = 0x26;
inline constexpr int kDown = 0x28;
inline constexpr int kDelete = 0x2E;
inline constexpr int kApps = 0x5D;
inline constexpr int kF1 = 0x70;
inline constexpr int kF2 = 0x71;
inline constexpr int kF3 = 0x72;
inline constexpr int kLeftShift = 0xA0;
inline constexpr int kRightShift = 0xA1;
inline constexpr int kLeftControl = 0xA2;
inline constexpr int kRightControl = 0xA3;
inline constexpr int kLeftMenu = 0xA4;
inline constexpr int kRightMenu = 0xA5;
}  // namespace vk

// A message as the user-interface thread takes it from its queue.
struct QueuedMessage {
    WindowHandle window = 0;  // 0 for a thread message
    unsigned message = 0;
    std::uintptr_t wParam = 0;
    std::intptr_t lParam = 0;
};

}  // namespace v3
