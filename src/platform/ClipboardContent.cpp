// Password managers and similar programs mark what they put on the clipboard with
// registered formats, so that clipboard tools neither record nor show it.
#include "platform/ClipboardContent.h"

#include <array>

namespace v3 {

namespace {

// Present at all: the content must not be monitored.
constexpr std::array<const char16_t*, 2> kExcludingFormats = {
    u"ExcludeClipboardContentFromMonitorProcessing",
    u"Clipboard Viewer Ignore",
};
// A DWORD: 0 keeps the content out of histories.
constexpr std::array<const char16_t*, 2> kPermissionFormats = {
    u"CanIncludeInClipboardHistory",
    u"CanUploadToCloudClipboard",
};

// While open, so that the marks are those of the content about to be read.
bool marksForbidRecording(Clipboard& clipboard) {
    for (const char16_t* name : kExcludingFormats)
        if (clipboard.hasRegisteredFormat(name)) return true;
    for (const char16_t* name : kPermissionFormats) {
        if (!clipboard.hasRegisteredFormat(name)) continue;
        // A permission that cannot be read could be a refusal: keep the content out.
        const std::optional<std::uint32_t> allowed = clipboard.registeredFormatDword(name);
        if (!allowed || *allowed == 0) return true;
    }
    return false;
}

bool openPatiently(Clipboard& clipboard, WindowHandle owner, const ClipboardWait& wait,
                   const std::optional<std::uint32_t>& announced) {
    for (int attempt = 1;; ++attempt) {
        const std::uint32_t now = clipboard.sequenceNumber();
        if ((announced && now != *announced) || (wait.leaveAlone && wait.leaveAlone(now))) return false;
        if (clipboard.open(owner)) return true;
        if (attempt >= wait.attempts) return false;
        if (wait.pause) wait.pause();
    }
}

}  // namespace

std::optional<ClipboardContent> readClipboardContent(Clipboard& clipboard, WindowHandle owner, PrivateText privateText,
                                                     const ClipboardWait& wait,
                                                     std::optional<std::uint32_t> announced) {
    if (!openPatiently(clipboard, owner, wait, announced)) return std::nullopt;
    ClipboardContent content;
    content.sequence = clipboard.sequenceNumber();
    content.isPrivate = marksForbidRecording(clipboard);
    if ((!content.isPrivate || privateText == PrivateText::Read) && clipboard.hasText())
        content.text = clipboard.readText();
    // Where the system lets another program write while we hold the clipboard open, what
    // was read may mix two contents: none of it counts.
    const bool unchanged = clipboard.sequenceNumber() == content.sequence;
    clipboard.close();
    if (!unchanged || (announced && content.sequence != *announced)) return std::nullopt;
    return content;
}

void writePrivateMarks(Clipboard& clipboard) {
    for (const char16_t* name : kExcludingFormats) clipboard.writeRegisteredFormatDword(name, 0);
    for (const char16_t* name : kPermissionFormats) clipboard.writeRegisteredFormatDword(name, 0);
}

}  // namespace v3
