#pragma once
// Copy and paste keys: one general record and a list chosen by window caption.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/Text.h"

namespace v3 {

// How copy and paste reach the target window.
constexpr std::int32_t KEYEVENT_METHOD_KEYS = 0;       // synthesised key strokes
constexpr std::int32_t KEYEVENT_METHOD_KEYS_ALT = 1;   // key strokes, second variant
constexpr std::int32_t KEYEVENT_METHOD_MESSAGE = 2;    // post the message records instead
constexpr std::int32_t KEYEVENT_METHOD_NO_MATCH = -1;  // lookup result: no record matched

struct KeyEventEntry {
    std::int32_t method = KEYEVENT_METHOD_KEYS;
    std::uint32_t pasteKeyModifier = 2;  // RegisterHotKey bits: 1 Alt, 2 Ctrl, 4 Shift
    std::uint32_t pasteKeyCode = 86;     // V
    std::uint32_t copyKeyModifier = 2;
    std::uint32_t copyKeyCode = 67;  // C
    std::uint32_t copyMessageId = 0;
    std::uint32_t copyMessageParam1 = 0;  // WPARAM
    std::int32_t copyMessageParam2 = 0;   // LPARAM
    std::uint32_t pasteMessageId = 0;
    std::uint32_t pasteMessageParam1 = 0;
    std::int32_t pasteMessageParam2 = 0;
    std::int32_t copyDelay = 50;   // ms after the copy was sent
    std::int32_t pasteDelay = 50;  // ms after the paste was sent

    friend bool operator==(const KeyEventEntry&, const KeyEventEntry&) = default;
};

// How a record's caption is compared with a window caption (case-sensitive).
constexpr std::int32_t CAPTION_BEGINS_WITH = 0;
constexpr std::int32_t CAPTION_ENDS_WITH = 1;  // a true suffix
constexpr std::int32_t CAPTION_CONTAINS = 2;
constexpr std::int32_t CAPTION_EQUALS = 3;
// The record's caption holds a window class name, equal to the window's. Consoles show
// whatever title their program sets; their class says what they are.
constexpr std::int32_t WINDOW_CLASS_IS = 4;
constexpr std::int32_t CAPTION_NO_MATCH = -1;  // lookup result: no record matched

struct WindowKeyEventEntry {
    Text caption;
    std::int32_t captionMatchCondition = CAPTION_BEGINS_WITH;
    KeyEventEntry keyEvent;
    std::int32_t copyLimit = -1;  // units of 1024 UTF-16 code units; negative: no limit

    friend bool operator==(const WindowKeyEventEntry&, const WindowKeyEventEntry&) = default;
};

bool captionMatches(const WindowKeyEventEntry& record, TextView windowCaption);
// The caption conditions, and WINDOW_CLASS_IS against the window's class name (empty
// when unknown, which no class record matches).
bool windowMatches(const WindowKeyEventEntry& record, TextView windowCaption, TextView windowClass);

// The keyEvent of the (n+1)-th matching record in list order, or the defaults with
// method KEYEVENT_METHOD_NO_MATCH when fewer records match.
KeyEventEntry findKeyEvent(const std::vector<WindowKeyEventEntry>& records, TextView windowCaption, int n);
KeyEventEntry findKeyEvent(const std::vector<WindowKeyEventEntry>& records, TextView windowCaption,
                           TextView windowClass, int n);

// The first matching record, or one with captionMatchCondition CAPTION_NO_MATCH.
WindowKeyEventEntry findWindowKeyEventEntry(const std::vector<WindowKeyEventEntry>& records, TextView windowCaption);
WindowKeyEventEntry findWindowKeyEventEntry(const std::vector<WindowKeyEventEntry>& records, TextView windowCaption,
                                            TextView windowClass);

// The records a first start begins with: the console windows of Windows and of Wine paste
// (and copy) with their own menu commands, since a paste key reaches them as a typed
// control character.
std::vector<WindowKeyEventEntry> shippedWindowKeyEvents();

// True when a clipboard text of that many UTF-16 code units passes the limit.
bool copyLimitAccepts(std::int32_t copyLimit, std::size_t textLength);

}  // namespace v3
