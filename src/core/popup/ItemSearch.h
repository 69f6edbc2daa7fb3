#pragma once
// Find in the popup: items whose name, or data followed by option text, holds the
// keywords, searched forwards or backwards through the whole tree from the selection
// with wrap-around; and select-by-typing's search by the beginning of a name.
#include <cstdint>
#include <vector>

#include "base/Text.h"
#include "platform/TreeControl.h"

namespace v3 {

class CVrilo3Tree;

// The find settings of the state file.
inline constexpr int FIND_TARGET_NAME = 1;
inline constexpr int FIND_TARGET_DATA = 2;  // the data text immediately followed by the option text
inline constexpr int FIND_LOGIC_AND = 0;
inline constexpr int FIND_LOGIC_OR = 1;  // any other value searches as AND

struct FindQuery {
    int target = FIND_TARGET_NAME;
    int logic = FIND_LOGIC_AND;
    bool caseInsensitive = true;
    Text keywords;
    // The language's keyword separator besides the white space (U+3000 in Japanese).
    char16_t separator = u' ';
};

// The keywords: pieces between the separator and white space, empty ones dropped,
// lower-cased when case is ignored.
std::vector<Text> splitKeywords(const FindQuery& query);

// Whether `text` (lower-cased already when case is ignored) holds every keyword (AND,
// true without keywords) or at least one (OR, false without keywords).
bool matchesKeywords(TextView text, const std::vector<Text>& keywords, int logic);

// The next (previous with `backward`) matching item after `start` in the tree walk, the
// first top-level item first without `start`; every item is tested once, `start` last.
// Selects and returns the match; null when nothing matches.
TreeItem SearchItem(CVrilo3Tree& tree, TreeItem start, bool backward, const FindQuery& query);

// From `start` on in the tree walk, the first item whose name (lower-cased with
// `caseInsensitive`) begins with `text`, which is given lower-cased then. Null when
// `text` is empty or no name begins with it.
TreeItem FindByPrefix(const CVrilo3Tree& tree, TreeItem start, TextView text, bool caseInsensitive);

}  // namespace v3
