#pragma once
// What the clipboard holds, read under one open: its sequence number, whether the program
// that put it there asks clipboard tools to leave it alone, and its text when that may be
// read. The change reader thread, the capture without it, a paste's old clipboard and a
// copied selection all read the clipboard this way, so that the marks judged always belong
// to the text read, and a notice never gets the text of a later change.
#include <cstdint>
#include <functional>
#include <optional>

#include "base/Text.h"
#include "platform/Clipboard.h"

namespace v3 {

struct ClipboardContent {
    std::uint32_t sequence = 0;  // seen while the clipboard was open
    // A password manager's (or a similar program's) content: nothing may record or show it.
    bool isPrivate = false;
    std::optional<Text> text;  // nothing: no text, or private content read without its text
};

// A paste needs private text to put it back and to expand "$CLIP"; a capture never reads it.
enum class PrivateText { Leave, Read };

// How long another program's hold on the clipboard is waited out.
struct ClipboardWait {
    int attempts = 1;
    std::function<void()> pause;  // between attempts
    // Asked before each attempt: true leaves the content with this sequence number alone.
    std::function<bool(std::uint32_t)> leaveAlone;
};

// Opens the clipboard with `owner`, reads it and closes it again: the sequence number, the
// marks and their values, then the text unless a mark forbids it. `announced` is the
// sequence number a change notice came with: content that has moved on since, or moves on
// while it is read, gives nothing (the newer content brings its own notice), and so does a
// clipboard that stays locked.
std::optional<ClipboardContent> readClipboardContent(Clipboard& clipboard, WindowHandle owner, PrivateText privateText,
                                                     const ClipboardWait& wait,
                                                     std::optional<std::uint32_t> announced = std::nullopt);

// While open, after the text: every mark, each asking clipboard tools to pass the text by.
void writePrivateMarks(Clipboard& clipboard);

}  // namespace v3
