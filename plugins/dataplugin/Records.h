#pragma once
// The records a data plug-in reads and writes: the tree in the program's order (a
// parent before its children, siblings in order), linked by parentId.
#include <cstdint>
#include <string>
#include <vector>

#include "vrilo3_data_plugin.h"

namespace v3data {

struct Record {
    std::uint32_t kind = VRILO3_KIND_PERMANENT;
    std::int32_t icon = 0;
    std::int32_t id = 0;  // 0: the program gives a fresh one
    std::int32_t parentId = -1;
    std::int32_t created = 0;  // 0: unknown, the program stamps the time of the read
    std::int32_t modified = 0;
    std::u16string title;
    std::u16string data;
    std::u16string options;
    // What the format read for the record beyond these fields, in a form of its own; the
    // program hands it back at the next write.
    std::u16string extra;

    bool isFolder() const { return (kind & (VRILO3_KIND_FOLDER | VRILO3_KIND_HISTORY)) != 0; }
    friend bool operator==(const Record&, const Record&) = default;
};

using Records = std::vector<Record>;

// The language of the messages a plug-in gives the user.
enum class Language { English, Japanese };

// Gives a fresh id, above every id of the list, to each record whose id is 0 or -1 or
// repeats an earlier one, then sets each parentId from `parentIndexes` (the index of the
// record's folder in `records`, -1 for the top level). For formats whose nesting, not
// ids, says who is whose parent.
void settleIds(Records& records, const std::vector<std::int64_t>& parentIndexes);

// A message with its placeholders %1, %2, ... replaced by `args`.
std::u16string fillMessage(std::u16string_view pattern, const std::vector<std::u16string>& args);

// A message of a plug-in in both languages.
struct Message {
    const char16_t* english;
    const char16_t* japanese;

    std::u16string in(Language language, const std::vector<std::u16string>& args = {}) const {
        return fillMessage(language == Language::Japanese ? japanese : english, args);
    }
};

}  // namespace v3data
