#pragma once
// Text is UTF-16 in std::u16string; the system takes wchar_t, which is 16 bits on
// Windows. Copies keep the two types apart without aliasing tricks.
#include <string>
#include <string_view>

#include "base/Text.h"

namespace v3::win32 {

std::wstring toWide(TextView text);
Text fromWide(std::wstring_view text);

}  // namespace v3::win32
