#pragma once
// The id rules of loading and importing, in their plainest form and without any index:
// every check scans the whole list. Quadratic; only for checking the real ones.
#include <cstdint>
#include <vector>

#include "core/data/DataEntry.h"

namespace v3::reference {

inline bool hasId(const std::vector<DataEntry>& list, std::int32_t id) {
    for (const DataEntry& entry : list)
        if (entry.id == id) return true;
    return false;
}

// One more, then ten more while taken; 0 and -1 are never given out.
inline std::int32_t newId(std::int32_t& counter, const std::vector<DataEntry>& list) {
    auto add = [&counter](std::uint32_t by) {
        counter = static_cast<std::int32_t>(static_cast<std::uint32_t>(counter) + by);
    };
    add(1);
    while (counter == 0 || counter == -1 || hasId(list, counter)) add(10);
    return counter;
}

// Ids of 0 are replaced against the loaded records; then each record, in order, whose id
// is already among the checked records gets a new id, and every parent id in the whole
// temporary list that reads the old id is changed to the new one.
inline std::vector<DataEntry> readIds(std::vector<DataEntry> temporary, const std::vector<DataEntry>& loaded,
                                      bool loading, std::int32_t& counter) {
    for (DataEntry& entry : temporary)
        if (entry.id == 0) entry.id = newId(counter, loaded);
    std::vector<DataEntry> list;
    for (std::size_t i = 0; i < temporary.size(); ++i) {
        const std::vector<DataEntry>& checked = loading ? list : loaded;
        if (hasId(checked, temporary[i].id)) {
            const std::int32_t oldId = temporary[i].id;
            const std::int32_t fresh = newId(counter, checked);
            temporary[i].id = fresh;
            for (DataEntry& other : temporary)
                if (other.parentId == oldId) other.parentId = fresh;
        }
        list.push_back(temporary[i]);
    }
    return list;
}

}  // namespace v3::reference
