#pragma once
// Options that a folder passes on to what it holds: the value of the nearest item, the
// item itself or one of its folders, whose option text sets the key.
#include <optional>

#include "base/Text.h"
#include "core/data/Vrilo3Tree.h"

namespace v3 {

// The text value (case kept, trimmed; possibly empty) of the nearest item setting `key`;
// empty when neither the item nor any folder above it sets it, or `item` is null.
std::optional<Text> nearestTextOption(const CVrilo3Tree& tree, TreeItem item, TextView key);

}  // namespace v3
