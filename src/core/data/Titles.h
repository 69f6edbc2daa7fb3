#pragma once
// Display properties derived from an item's text: its icon kind and a one-line title.
#include <cstdint>

#include "base/Text.h"

namespace v3 {

// The icon kind the text's macros call for (ICON_DATETIME .. ICON_KEYPRESS), or -1
// when it holds none of the recognised markers.
std::int8_t decideIcon(TextView data);

// A one-line title of at most `maxLength` characters: the first 256 characters with
// line breaks and ideographic spaces removed, tabs made spaces, runs of spaces made one,
// and the ends trimmed. A negative `maxLength` is taken as 0.
Text makeTitle(TextView text, int maxLength);

}  // namespace v3
