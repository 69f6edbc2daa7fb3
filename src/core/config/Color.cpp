#include "core/config/Color.h"

#include <cstdio>
#include <optional>

namespace v3 {

namespace {

// The characters that ECMAScript's \s covers, as the settings of earlier versions took them
// around the digits.
bool isColorSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The white space around the digits is dropped before the expressions run, so that
// they only ever see a few characters: the regex engine recurses per character.
std::string_view trimSpace(std::string_view text) {
    while (!text.empty() && isColorSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isColorSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Nothing for a character that is no hexadecimal digit. By hand, not by the C library's
// locale-aware classes: their machinery is code the program would keep mapped all day.
std::optional<std::uint32_t> hexDigitValue(char c) {
    if (c >= '0' && c <= '9') return static_cast<std::uint32_t>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<std::uint32_t>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<std::uint32_t>(c - 'A' + 10);
    return std::nullopt;
}

}  // namespace

ColorValue parseColor(std::string_view utf8) {
    const std::string_view core = trimSpace(utf8);
    if ((core.size() != 4 && core.size() != 7) || core.front() != '#') return 0;
    const std::string_view digits = core.substr(1);
    // "#rgb" stands for "#rrggbb": each digit counts twice.
    const bool shortForm = digits.size() == 3;
    ColorValue value = 0;
    for (char c : digits) {
        const std::optional<std::uint32_t> digit = hexDigitValue(c);
        if (!digit) return 0;
        value = shortForm ? value * 256 + *digit * 17 : value * 16 + *digit;
    }
    return value;
}

std::string formatColor(ColorValue value) {
    char text[16];
    std::snprintf(text, sizeof text, "#%.6x", static_cast<unsigned>(value & 0xFFFFFF));
    return text;
}

std::uint32_t toColorRef(ColorValue value) {
    // For example, 0xff9900 becomes 0x0099ff.
    return ((value & 0xFF) << 16) | (value & 0xFF00) | ((value >> 16) & 0xFF);
}

ColorValue scaleColor(ColorValue value, double factor) {
    ColorValue result = 0;
    for (int shift : {16, 8, 0}) {
        const double scaled = static_cast<double>((value >> shift) & 0xFF) * factor;
        std::uint32_t channel = 0;
        // The range is tested before the cast, as converting a double that does not fit is
        // undefined. 238 * 1.2 = 285.6 becomes 255, while negative and NaN products stay 0.
        if (scaled > 255.0) channel = 255;
        else if (scaled >= 1.0) channel = static_cast<std::uint32_t>(scaled);  // truncates toward zero
        result |= channel << shift;
    }
    return result;
}

}  // namespace v3
