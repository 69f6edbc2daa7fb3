#pragma once
// Text is UTF-16 throughout the program, as in the data file and the length rules.
// std::u16string keeps those semantics on every compiler (wchar_t is 32 bits on Linux).
#include <string>
#include <string_view>

namespace v3 {

using Text = std::u16string;
using TextView = std::u16string_view;

// Conversions between UTF-8 and UTF-16; malformed input becomes U+FFFD.
std::string toUtf8(TextView text);
// The same conversion onto the end of `out`, for writers that build one large string.
void appendUtf8(std::string& out, TextView text);
Text fromUtf8(std::string_view utf8);

// Widens plain ASCII (literals, numbers); bytes above 0x7F are not expected here.
Text fromAscii(std::string_view ascii);

// Case folding of the ASCII letters only, as the option and extension comparisons need.
Text asciiLower(TextView text);
Text asciiUpper(TextView text);
char16_t asciiLower(char16_t c);

bool startsWith(TextView text, TextView prefix);
bool endsWith(TextView text, TextView suffix);

}  // namespace v3
