#include "core/popup/TipText.h"

#include <ctime>
#include <cwchar>

#include "core/data/DataEntry.h"

namespace v3 {

namespace {

constexpr std::size_t kNameLimit = 100;
constexpr std::size_t kDataLimit = 500;
constexpr std::size_t kOptionsLimit = 300;

// Longer than `limit`: the first limit - 3 characters and "...".
Text cut(Text text, std::size_t limit) {
    if (text.size() > limit) {
        text.resize(limit - 3);
        text += u"...";
    }
    return text;
}

Text replaced(TextView text, char16_t from, TextView to) {
    Text out;
    out.reserve(text.size());
    for (char16_t c : text) {
        if (c == from) out += to;
        else out += c;
    }
    return out;
}

}  // namespace

Text BuildTipText(const DataEntry& entry, TooltipShows mode, const TipLabels& labels,
                  const TipTimeFormatter& formatTime) {
    if (mode != TooltipShows::Everything && mode != TooltipShows::DataAndOptions) return {};
    Text tip;
    if (mode == TooltipShows::Everything) tip = labels.name + cut(entry.title, kNameLimit);
    if (!entry.data.empty()) {
        if (!tip.empty()) tip += u"\n\n";
        tip += cut(replaced(entry.data, u'\t', u" "), kDataLimit);
    }
    if (!entry.options.empty()) {
        const Text options = cut(replaced(replaced(entry.options.get(), u'\t', u" "), u'\n', u"\n  "), kOptionsLimit);
        if (!tip.empty()) tip += u"\n";
        tip += u"\n" + labels.options + u"\n  " + options;
    }
    if (mode == TooltipShows::Everything) {
        if (!tip.empty()) tip += u"\n";
        tip +=
            u"\n" + labels.created + formatTime(entry.created) + u"\n" + labels.modified + formatTime(entry.modified);
    }
    return tip;
}

Text formatLocalDateTime(std::int32_t utcSeconds) {
    const std::time_t time = utcSeconds;
    std::tm local{};
#if defined(_WIN32)
    // The two C libraries differ in argument order and in how they signal failure: nonzero here,
    // null in the other branch.
    if (localtime_s(&local, &time) != 0) return {};
#else
    if (!localtime_r(&time, &local)) return {};
#endif
    wchar_t buffer[128];
    const std::size_t length = std::wcsftime(buffer, 128, L"%x %X", &local);
    // Zero means the text and its terminator did not fit in the buffer, whose contents are then
    // unspecified.
    if (length == 0) return {};
    Text out;
    for (std::size_t i = 0; i < length; ++i) {
        const auto c = static_cast<std::uint32_t>(buffer[i]);
        if (c > 0xFFFF) {  // wchar_t is UTF-32 outside Windows
            // Splits the code point into a surrogate pair: 0x1F600 leaves 0xF600, which gives
            // 0xD83D and 0xDE00.
            const std::uint32_t v = c - 0x10000;
            out += static_cast<char16_t>(0xD800 + (v >> 10));
            out += static_cast<char16_t>(0xDC00 + (v & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

}  // namespace v3
