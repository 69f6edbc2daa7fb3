#pragma once
// A sound chosen with "Browse..." is stored relative to the program folder when it lies
// inside it, so a portable folder keeps working wherever it is moved.
#include "base/Text.h"

namespace v3 {

// `appPath` ends with a backslash. The part of `chosen` after it when `chosen` begins
// with it (case ignored), else `chosen` unchanged.
Text soundPathForSetting(const Text& chosen, const Text& appPath);

}  // namespace v3
