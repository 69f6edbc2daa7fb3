#pragma once
// The portable part of the v3macro plug-in: which answer a parameter asks for, the text
// of a UUID made from random bytes, and writing a text into the program's buffer.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace v3macro {

enum class Question { Uuid, UserName, ComputerName, Unknown };

inline char16_t lowerAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c; }

// The parameter, with surrounding spaces ignored and in any case: "uuid" (also the empty
// parameter), "user" or "computer".
inline Question parseQuestion(std::u16string_view parameter) {
    while (!parameter.empty() && parameter.front() == u' ') parameter.remove_prefix(1);
    while (!parameter.empty() && parameter.back() == u' ') parameter.remove_suffix(1);
    std::u16string word;
    for (char16_t c : parameter) word.push_back(lowerAscii(c));
    if (word.empty() || word == u"uuid") return Question::Uuid;
    if (word == u"user") return Question::UserName;
    if (word == u"computer") return Question::ComputerName;
    return Question::Unknown;
}

// A random (version 4) UUID in its usual form, lower case: 8-4-4-4-12 hexadecimal digits.
inline std::u16string formatUuid(std::array<std::uint8_t, 16> bytes) {
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    static constexpr char16_t digits[] = u"0123456789abcdef";
    std::u16string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back(u'-');
        text.push_back(digits[bytes[i] >> 4]);
        text.push_back(digits[bytes[i] & 0x0F]);
    }
    return text;
}

// Copies as much of `text` as fits into a buffer of `size` units, always zero-terminated.
inline void writeResult(char16_t* result, std::int32_t size, std::u16string_view text) {
    if (!result || size <= 0) return;
    const std::size_t count = std::min<std::size_t>(text.size(), static_cast<std::size_t>(size) - 1);
    text.copy(result, count);
    result[count] = u'\0';
}

}  // namespace v3macro
