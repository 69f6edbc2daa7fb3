/*
 * Completes records whose format expresses parents by nesting, and fills message placeholders. Ids
 * are settled before parents are linked, so that children refer to the final id of their folder.
 */
#include "dataplugin/Records.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

namespace v3data {

namespace {

// Each index that is not negative must be a valid position in records; it is not checked here.
void setParents(Records& records, const std::vector<std::int64_t>& parentIndexes) {
    for (std::size_t i = 0; i < records.size() && i < parentIndexes.size(); ++i)
        records[i].parentId = parentIndexes[i] < 0 ? -1 : records[static_cast<std::size_t>(parentIndexes[i])].id;
}

}  // namespace

void settleIds(Records& records, const std::vector<std::int64_t>& parentIndexes) {
    std::int64_t next = 0;
    for (const Record& record : records) next = std::max<std::int64_t>(next, record.id);
    // Ids given twice: the first keeps it. Sorted by id, then by position.
    std::vector<std::pair<std::int32_t, std::size_t>> byId;
    byId.reserve(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) byId.emplace_back(records[i].id, i);
    std::sort(byId.begin(), byId.end());
    std::vector<std::size_t> fresh;
    for (std::size_t i = 0; i < byId.size(); ++i) {
        const std::int32_t id = byId[i].first;
        // Equal ids are neighbours after the sort, with the earliest position first. Ids 5, 0, 5,
        // -1 mark positions 1, 2 and 3, which then receive 6, 7 and 8.
        if (id == 0 || id == -1 || (i > 0 && byId[i - 1].first == id)) fresh.push_back(byId[i].second);
    }
    if (fresh.empty()) return setParents(records, parentIndexes);
    std::sort(fresh.begin(), fresh.end());  // in list order
    std::unordered_set<std::int32_t> seen;
    seen.reserve(records.size());
    for (const Record& record : records) seen.insert(record.id);
    for (std::size_t index : fresh) {
        do {
            // When the largest id is already the 32-bit maximum, the search restarts at 1 and
            // takes the first unused id; next is 64-bit so that the increment cannot overflow.
            if (++next > std::numeric_limits<std::int32_t>::max()) next = 1;
        } while (next == 0 || seen.count(static_cast<std::int32_t>(next)));
        records[index].id = static_cast<std::int32_t>(next);
        seen.insert(records[index].id);
    }
    setParents(records, parentIndexes);
}

std::u16string fillMessage(std::u16string_view pattern, const std::vector<std::u16string>& args) {
    std::u16string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char16_t next = i + 1 < pattern.size() ? pattern[i + 1] : u'\0';
        if (pattern[i] == u'%' && next >= u'1' && next <= u'9') {
            const std::size_t arg = static_cast<std::size_t>(next - u'1');
            // A placeholder without an argument disappears. Inserted text is not scanned again, so
            // a path containing "%1" stays intact.
            if (arg < args.size()) out += args[arg];
            ++i;
            continue;
        }
        out.push_back(pattern[i]);
    }
    return out;
}
}  // namespace v3data
