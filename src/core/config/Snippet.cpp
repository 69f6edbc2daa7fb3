/*
 * Turns a JSON array into snippet entries at the end of the caller's list. Parsing finishes before
 * the first entry is added, so invalid text leaves the list untouched and several texts can be
 * gathered in turn.
 */
#include "core/config/Snippet.h"

#include "core/config/JsonRead.h"
#include "core/config/JsonText.h"

namespace v3 {

void appendSnippets(std::string_view utf8Json, std::vector<SnippetEntry>& list) {
    const std::optional<nlohmann::json> document = parseConfigJson(utf8Json);
    if (!document || !document->is_array()) return;
    for (const nlohmann::json& element : *document) {
        SnippetEntry entry;
        entry.caption = getString(element, "caption", Text());
        entry.data = getString(element, "data", Text());
        entry.mode = toInt32(getNumber(element, "mode", SNIPPET_MODE_ALL), SNIPPET_MODE_ALL);
        list.push_back(std::move(entry));
    }
}

}  // namespace v3
