#pragma once
// How deep records nest: the program keeps no folder chain longer than
// VRILO3_MAX_FOLDER_DEPTH, whatever file it comes from, so that nothing it loads is more
// than it can show and save.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "core/data/DataEntry.h"
#include "vrilo3_data_plugin.h"

namespace v3 {

inline constexpr std::size_t MAX_FOLDER_DEPTH = VRILO3_MAX_FOLDER_DEPTH;

// The most folders any record of `records` lies inside, as the tree shows them: a parent
// id names the first record with that id, which must be a folder; records that hang from
// no such chain up to the top level (a missing parent, parents in a loop) do not count.
// Linear: each record's depth is found once.
template <typename Records>
std::size_t deepestNesting(const Records& records) {
    std::vector<const DataEntry*> all;
    all.reserve(records.size());
    for (const DataEntry& entry : records) all.push_back(&entry);
    std::unordered_map<std::int32_t, std::size_t> firstWithId;
    firstWithId.reserve(all.size());
    for (std::size_t i = 0; i < all.size(); ++i) firstWithId.emplace(all[i]->id, i);

    constexpr std::size_t UNKNOWN = SIZE_MAX, UNREACHED = SIZE_MAX - 1, TOP = SIZE_MAX - 2;
    std::vector<std::size_t> depth(all.size(), UNKNOWN);  // folders above each record
    std::vector<bool> onChain(all.size(), false);
    std::vector<std::size_t> chain;
    std::size_t deepest = 0;
    for (std::size_t start = 0; start < all.size(); ++start) {
        chain.clear();
        std::size_t at = start;
        std::size_t above = UNKNOWN;  // the depth of the record the chain hangs from
        while (above == UNKNOWN) {
            if (depth[at] != UNKNOWN) {
                above = depth[at];
                break;
            }
            if (onChain[at]) {
                above = UNREACHED;
                break;
            }
            onChain[at] = true;
            chain.push_back(at);
            if (all[at]->parentId == TOP_LEVEL_PARENT) {
                above = TOP;
                break;
            }
            const auto parent = firstWithId.find(all[at]->parentId);
            if (parent == firstWithId.end() || !all[parent->second]->isFolder()) above = UNREACHED;
            else at = parent->second;
        }
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            depth[*it] = above == UNREACHED ? UNREACHED : above == TOP ? 0 : above + 1;
            onChain[*it] = false;
            above = depth[*it];
            if (above != UNREACHED && above > deepest) deepest = above;
        }
    }
    return deepest;
}

}  // namespace v3
