/*
 * Prepares clipboard text for the icon's tip and checks an executable's path against the stealth
 * list.
 */
#include "core/features/IconTip.h"

#include <algorithm>

namespace v3 {

namespace {

constexpr std::size_t TIP_SOURCE_LIMIT = 1024;
constexpr std::size_t TIP_LENGTH = 63;

bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }

TextView cutAt(TextView text, std::size_t length) {
    if (text.size() <= length) return text;
    // With length 63 and a high surrogate at index 62, the cut moves back to 62 characters.
    if (length > 0 && isHighSurrogate(text[length - 1])) --length;
    return text.substr(0, length);
}

}  // namespace

Text clipboardTipText(TextView clipboardText) {
    // Cutting first bounds the copying and replacing, however large the clipboard text is.
    Text tip(cutAt(clipboardText, TIP_SOURCE_LIMIT));
    std::replace(tip.begin(), tip.end(), u'\t', u' ');
    return Text(cutAt(tip, TIP_LENGTH));
}

bool matchesStealthList(const std::vector<Text>& stealthPrograms, TextView imagePath) {
    const Text path = asciiLower(imagePath);
    const auto slash = path.rfind(u'\\');
    const TextView fileName = slash == Text::npos ? TextView(path) : TextView(path).substr(slash + 1);
    for (const Text& program : stealthPrograms) {
        Text entry = asciiLower(program);
        std::replace(entry.begin(), entry.end(), u'/', u'\\');
        const bool isPath = entry.find(u'\\') != Text::npos;
        // "Tools/A.exe" becomes "tools\a.exe" and must equal the whole path, while "A.exe" matches
        // that file name in every folder.
        if (entry == (isPath ? TextView(path) : fileName)) return true;
    }
    return false;
}

}  // namespace v3
