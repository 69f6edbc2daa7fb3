#include "core/config/Color.h"

#include <cstdio>
#include <regex>

namespace v3 {

namespace {

// The characters that ECMAScript's \s covers in the colour texts.
bool isColorSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The white space around the digits is dropped before the expressions run, so that
// they only ever see a few characters: the regex engine recurses per character.
std::string_view trimSpace(std::string_view text) {
    while (!text.empty() && isColorSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isColorSpace(text.back())) text.remove_suffix(1);
    return text;
}

std::uint32_t hexDigitValue(char c) {
    if (c >= '0' && c <= '9') return static_cast<std::uint32_t>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<std::uint32_t>(c - 'a' + 10);
    return static_cast<std::uint32_t>(c - 'A' + 10);
}

}  // namespace

ColorValue parseColor(std::string_view utf8) {
    static const std::regex shortForm(R"(^\s*#([0-9a-fA-F]{3})\s*$)", std::regex::ECMAScript);
    static const std::regex longForm(R"(^\s*#([0-9a-fA-F]{6})\s*$)", std::regex::ECMAScript);

    const std::string_view core = trimSpace(utf8);
    if (core.size() > 7) return 0;
    const std::string text(core);
    std::smatch match;
    if (std::regex_match(text, match, shortForm)) {
        const std::string digits = match[1].str();
        return hexDigitValue(digits[0]) * 17 * 65536 + hexDigitValue(digits[1]) * 17 * 256 +
               hexDigitValue(digits[2]) * 17;
    }
    if (std::regex_match(text, match, longForm)) {
        ColorValue value = 0;
        for (char c : match[1].str()) value = value * 16 + hexDigitValue(c);
        return value;
    }
    return 0;
}

std::string formatColor(ColorValue value) {
    char text[16];
    std::snprintf(text, sizeof text, "#%.6x", static_cast<unsigned>(value & 0xFFFFFF));
    return text;
}

std::uint32_t toColorRef(ColorValue value) {
    return ((value & 0xFF) << 16) | (value & 0xFF00) | ((value >> 16) & 0xFF);
}

ColorValue scaleColor(ColorValue value, double factor) {
    ColorValue result = 0;
    for (int shift : {16, 8, 0}) {
        const double scaled = static_cast<double>((value >> shift) & 0xFF) * factor;
        std::uint32_t channel = 0;
        if (scaled > 255.0) channel = 255;
        else if (scaled >= 1.0) channel = static_cast<std::uint32_t>(scaled);  // truncates toward zero
        result |= channel << shift;
    }
    return result;
}

}  // namespace v3
