#include "dataplugin/Records.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

namespace v3data {

void settleIds(Records& records, const std::vector<std::int64_t>& parentIndexes) {
    std::int64_t next = 0;
    for (const Record& record : records) next = std::max<std::int64_t>(next, record.id);
    std::unordered_set<std::int32_t> seen;
    seen.reserve(records.size());
    for (Record& record : records) {
        if (record.id != 0 && record.id != -1 && seen.insert(record.id).second) continue;
        do {
            if (++next > std::numeric_limits<std::int32_t>::max()) next = 1;
        } while (seen.count(static_cast<std::int32_t>(next)));
        record.id = static_cast<std::int32_t>(next);
        seen.insert(record.id);
    }
    for (std::size_t i = 0; i < records.size() && i < parentIndexes.size(); ++i)
        records[i].parentId = parentIndexes[i] < 0 ? -1 : records[static_cast<std::size_t>(parentIndexes[i])].id;
}

std::u16string fillMessage(std::u16string_view pattern, const std::vector<std::u16string>& args) {
    std::u16string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char16_t next = i + 1 < pattern.size() ? pattern[i + 1] : u'\0';
        if (pattern[i] == u'%' && next >= u'1' && next <= u'9') {
            const std::size_t arg = static_cast<std::size_t>(next - u'1');
            if (arg < args.size()) out += args[arg];
            ++i;
            continue;
        }
        out.push_back(pattern[i]);
    }
    return out;
}
}  // namespace v3data
