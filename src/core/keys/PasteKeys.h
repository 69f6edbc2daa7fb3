#pragma once
// The building blocks of the paste engine's keystrokes, shared by its files.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/Text.h"
#include "platform/Platform.h"

namespace v3 {

// Longest wait after giving the focus back until the target has it again: a paste sent
// before that lands nowhere.
inline constexpr std::uint32_t TARGET_FOCUS_WAIT_MS = 500;
inline constexpr std::uint32_t TARGET_FOCUS_POLL_MS = 10;
// Alt, Ctrl, Shift and Enter are polled at this step until released; a key that stays
// down longer than the bound (a stuck key) no longer holds the program up.
inline constexpr std::uint32_t KEY_RELEASE_POLL_MS = 50;
inline constexpr std::uint32_t KEY_RELEASE_WAIT_MAX_MS = 10000;
// Longest wait for a target to handle a copy or paste message; a busy program answers
// well within it, a hung one costs no more.
inline constexpr std::uint32_t PASTE_MESSAGE_TIMEOUT_MS = 2000;
// Window captions are compared up to this length.
inline constexpr std::size_t CAPTION_MAX_LENGTH = 1024;

// How a chord is synthesised: method 0 gives the modifiers their scan codes and every
// event the extended-key flag; method 1 sends bare virtual keys.
enum class ChordStyle { ScanCodes, Plain };

// Taps a key no layout assigns: pressed while Alt is down, it makes the Alt release no
// longer a lone one, so the focused program does not open its menu bar.
void tapAltMask(Input& input);

// The modifier keys of a RegisterHotKey mask, in the order Alt, Ctrl, Shift.
std::vector<int> modifierKeys(std::uint32_t modifiers);

// Presses the modifiers of the mask (Alt, Ctrl, Shift), presses and releases the key,
// then releases the modifiers in the same order.
void sendKeyChord(Input& input, KeyboardLayout layout, std::uint32_t modifiers, int key, ChordStyle style);

// What the by-window records are compared with: the window's caption, cut to
// CAPTION_MAX_LENGTH characters, and its class name.
struct WindowName {
    Text caption;
    Text className;
};
WindowName windowName(Windows& windows, WindowHandle window);

// Sleeps for a configured delay; a negative one counts as none.
void sleepDelay(Clock& clock, std::int32_t delayMs);

// Handles in the debug log, formatted as the system prints pointers.
std::uint64_t logHandle(WindowHandle window);

}  // namespace v3
