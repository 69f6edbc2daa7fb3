#pragma once
// Snippets and option templates that the edit dialog offers for insertion.
#include <cstdint>
#include <string_view>
#include <vector>

#include "base/Text.h"

namespace v3 {

constexpr std::int32_t SNIPPET_MODE_ALL = 255;

struct SnippetEntry {
    std::int32_t mode = SNIPPET_MODE_ALL;  // kind bits of the items it is offered for
    Text caption;                          // shown in the drop-down list
    Text data;                             // inserted at the caret

    friend bool operator==(const SnippetEntry&, const SnippetEntry&) = default;
};

// Appends the entries of a snippets.json / options.json text in file order.
// A text that is not a JSON array adds nothing.
void appendSnippets(std::string_view utf8Json, std::vector<SnippetEntry>& list);

}  // namespace v3
