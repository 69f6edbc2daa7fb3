/*
 * Copies UTF-16 units one for one, so lengths, embedded nulls and unpaired surrogates survive both
 * ways.
 */
#include "win32/WideText.h"

static_assert(sizeof(wchar_t) == sizeof(char16_t), "the Windows build needs 16-bit wchar_t");

namespace v3::win32 {

std::wstring toWide(TextView text) { return std::wstring(text.begin(), text.end()); }

Text fromWide(std::wstring_view text) { return Text(text.begin(), text.end()); }

}  // namespace v3::win32
