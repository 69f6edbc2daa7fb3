#include "core/popup/ItemSearch.h"

#include <algorithm>

#include "base/CaseFold.h"
#include "core/data/Vrilo3Tree.h"

namespace v3 {

namespace {

bool isKeywordSeparator(char16_t c, char16_t separator) {
    return c == separator || c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
}

}  // namespace

std::vector<Text> splitKeywords(const FindQuery& query) {
    std::vector<Text> keywords;
    const TextView text = query.keywords;
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t end = begin;
        while (end < text.size() && !isKeywordSeparator(text[end], query.separator)) ++end;
        // Separators in a row, or at either end, leave an empty piece, which is dropped: " a  b "
        // yields "a" and "b".
        if (end > begin) {
            const TextView piece = text.substr(begin, end - begin);
            keywords.push_back(query.caseInsensitive ? foldCase(piece) : Text(piece));
        }
        begin = end + 1;
    }
    return keywords;
}

bool matchesKeywords(TextView text, const std::vector<Text>& keywords, int logic) {
    const auto occurs = [text](const Text& keyword) { return text.find(keyword) != TextView::npos; };
    // Without keywords any_of is false and all_of is true, so an empty query matches under AND and
    // not under OR.
    if (logic == FIND_LOGIC_OR) return std::any_of(keywords.begin(), keywords.end(), occurs);
    return std::all_of(keywords.begin(), keywords.end(), occurs);
}

TreeItem SearchItem(CVrilo3Tree& tree, TreeItem start, bool backward, const FindQuery& query) {
    const std::vector<Text> keywords = splitKeywords(query);
    const auto step = [&tree, backward](TreeItem item) {
        return backward ? tree.getPrevItemInOrder(item) : tree.getNextItemInOrder(item);
    };
    const TreeItem first = start ? step(start) : tree.control().rootItem();
    Text text;  // reused: one buffer for the whole walk
    const auto matches = [&](TextView head, TextView tail) {
        // The two parts as one text, so that a keyword may span them.
        if (query.caseInsensitive) {
            foldCaseInto(head, text);
            appendFolded(tail, text);
        } else {
            text.assign(head).append(tail);
        }
        return matchesKeywords(text, keywords, query.logic);
    };
    for (TreeItem item = first; item;) {
        if (const DataEntry* entry = tree.entryOf(item)) {
            bool found = (query.target & FIND_TARGET_NAME) && matches(entry->title, {});
            if (!found && (query.target & FIND_TARGET_DATA)) found = matches(entry->data, entry->options.get());
            if (found) {
                tree.control().selectItem(item);
                return item;
            }
        }
        item = step(item);
        if (item == first) break;
    }
    return nullptr;
}

TreeItem FindByPrefix(const CVrilo3Tree& tree, TreeItem start, TextView text, bool caseInsensitive) {
    // Every name begins with an empty text, so it would match the first item.
    if (text.empty()) return nullptr;
    Text folded;
    for (TreeItem item = start; item;) {
        if (const DataEntry* entry = tree.entryOf(item)) {
            TextView name = entry->title;
            // Just the part to be compared is folded. A name shorter than `text` cannot match and
            // is left as it is.
            if (caseInsensitive && name.size() >= text.size()) {
                foldCaseInto(name.substr(0, text.size()), folded);
                // `name` now views `folded`, which is declared outside the loop and so outlives
                // the comparison.
                name = folded;
            }
            if (startsWith(name, text)) return item;
        }
        item = tree.getNextItemInOrder(item);
        if (item == start) break;
    }
    return nullptr;
}

}  // namespace v3
