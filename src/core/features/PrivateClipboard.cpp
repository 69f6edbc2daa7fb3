// Password managers and similar programs mark what they put on the clipboard with
// registered formats, so that clipboard tools neither record nor show it.
#include <algorithm>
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

// The marks read here as the reader thread reads them, judged by the same rule.
bool CClipBoard::isContentPrivate() {
    Clipboard& clipboard = platform_.clipboard();
    const std::vector<Text> names = privateMarkNames();
    std::vector<ClipboardMark> marks;
    for (const Text& name : names) marks.push_back({clipboard.hasRegisteredFormat(name), std::nullopt});

    const auto present = [](const ClipboardMark& mark) { return mark.present; };
    const auto permissions = marks.begin() + kExcludingFormats.size();
    if (std::none_of(marks.begin(), permissions, present) && std::any_of(permissions, marks.end(), present)) {
        // Only the permissions' values decide; a clipboard we cannot open leaves them
        // unread, which counts as a refusal.
        if (!openWithRetries()) return true;
        for (std::size_t i = kExcludingFormats.size(); i < marks.size(); ++i)
            if (marks[i].present) marks[i].value = clipboard.registeredFormatDword(names[i]);
        clipboard.close();
    }
    return marksArePrivate(marks);
}

void CClipBoard::writePrivateMarks() {
    Clipboard& clipboard = platform_.clipboard();
    for (const char16_t* name : kExcludingFormats) clipboard.writeRegisteredFormatDword(name, 0);
    for (const char16_t* name : kPermissionFormats) clipboard.writeRegisteredFormatDword(name, 0);
}

}  // namespace v3
