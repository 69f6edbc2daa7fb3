#pragma once
// The stealth-program list as the settings page edits it: names trimmed, kept sorted
// without regard to case, each name once whatever its case.
#include <cstddef>
#include <optional>
#include <vector>

#include "base/Text.h"

namespace v3 {

// White space (blanks, tabs, line breaks, the ideographic space) removed at both ends.
Text trimBlanks(TextView text);

// True when the text is worth an "Add": something is left after trimming.
bool stealthNameAddable(TextView text);

// Inserts the trimmed name at its sorted place and returns that index; nothing (and the
// list unchanged) for a blank name or one the list holds already in any case.
std::optional<std::size_t> addStealthName(std::vector<Text>& names, TextView text);

// The list in the order the page shows it (the order in which it is stored).
std::vector<Text> sortedStealthNames(std::vector<Text> names);

}  // namespace v3
