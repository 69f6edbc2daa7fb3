// Password managers and similar programs mark what they put on the clipboard with
// registered formats, so that clipboard tools neither record nor show it.
#include <array>

#include "core/features/ClipBoard.h"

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

}  // namespace

std::vector<Text> CClipBoard::privateMarkNames() {
    std::vector<Text> names(kExcludingFormats.begin(), kExcludingFormats.end());
    names.insert(names.end(), kPermissionFormats.begin(), kPermissionFormats.end());
    return names;
}

bool CClipBoard::marksArePrivate(const std::vector<ClipboardMark>& marks) {
    if (marks.size() != kExcludingFormats.size() + kPermissionFormats.size()) return true;  // not read as asked
    for (std::size_t i = 0; i < kExcludingFormats.size(); ++i)
        if (marks[i].present) return true;
    for (std::size_t i = kExcludingFormats.size(); i < marks.size(); ++i)
        // A permission that could not be read could be a refusal: keep the content out.
        if (marks[i].present && (!marks[i].value || *marks[i].value == 0)) return true;
    return false;
}

bool CClipBoard::isContentPrivate() {
    Clipboard& clipboard = platform_.clipboard();
    for (const char16_t* name : kExcludingFormats)
        if (clipboard.hasRegisteredFormat(name)) return true;

    bool anyPermission = false;
    for (const char16_t* name : kPermissionFormats) anyPermission = anyPermission || clipboard.hasRegisteredFormat(name);
    if (!anyPermission) return false;

    // A permission we cannot read (the clipboard locked, or no number in it) could be a
    // refusal: keep the content out, as the reader thread does.
    if (!openWithRetries()) return true;
    bool refused = false;
    for (const char16_t* name : kPermissionFormats) {
        if (!clipboard.hasRegisteredFormat(name)) continue;
        const std::optional<std::uint32_t> value = clipboard.registeredFormatDword(name);
        if (!value || *value == 0) refused = true;
    }
    clipboard.close();
    return refused;
}

void CClipBoard::writePrivateMarks() {
    Clipboard& clipboard = platform_.clipboard();
    for (const char16_t* name : kExcludingFormats) clipboard.writeRegisteredFormatDword(name, 0);
    for (const char16_t* name : kPermissionFormats) clipboard.writeRegisteredFormatDword(name, 0);
}

}  // namespace v3
