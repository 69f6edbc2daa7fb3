#pragma once
// The texts of the by-window key list: a key as "Ctrl+Shift+C", the conditions' string ids.
#include <cstdint>

#include "base/Text.h"

namespace v3 {

// "Ctrl+", "Shift+", "Alt+" (in that order, for the RegisterHotKey bits present), then the key's name.
Text keyEventKeyText(std::uint32_t modifiers, TextView keyName);

// The string id of a caption condition's text, 0 for a condition that has none.
int conditionTextId(std::int32_t condition, int firstConditionTextId);

}  // namespace v3
