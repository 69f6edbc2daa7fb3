#pragma once
// Reading the option text of a record: key=value lines, keys matched without regard to
// case and as plain substrings (so a key found inside a longer word counts).
#include <cstdint>

#include "base/Text.h"

namespace v3 {

// The value of `key` (given in lower case) as a number: "yes" 1, "no" 0, an absent key,
// a missing "=" or an empty value -1, otherwise the decimal integer at the start of the
// value (0 when it starts with no digit).
std::int32_t getDataOption(TextView options, TextView key);

// The value of `key` as text, with its case kept and white space trimmed; empty when
// the key is absent or has no "=".
Text getDataOptionHex(TextView options, TextView key);

// True when `options` holds `key` (compared in lower case) with a "=" at or after it:
// the test searchParentOption makes on each item.
bool hasDataOption(TextView options, TextView key);

}  // namespace v3
