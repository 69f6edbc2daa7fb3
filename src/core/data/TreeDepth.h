#pragma once
// How deep records nest: the program keeps no folder chain longer than
// VRILO3_MAX_FOLDER_DEPTH, whatever file it comes from, so that nothing it loads is more
// than it can show and save.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/data/DataEntry.h"
#include "vrilo3_data_plugin.h"

namespace v3 {

inline constexpr std::size_t MAX_FOLDER_DEPTH = VRILO3_MAX_FOLDER_DEPTH;

// The most folders any record of `records` lies inside, following parentId links down
// from the top level; records that no walk from the top reaches do not count (the tree
// never shows them). Linear: each folder id is expanded once.
template <typename Records>
std::size_t deepestNesting(const Records& records) {
    std::unordered_map<std::int32_t, std::vector<const DataEntry*>> childrenOf;
    for (const DataEntry& entry : records) childrenOf[entry.parentId].push_back(&entry);
    std::unordered_set<std::int32_t> expanded{TOP_LEVEL_PARENT};
    std::vector<std::pair<std::int32_t, std::size_t>> pending{{TOP_LEVEL_PARENT, 0}};  // folder id, folders above its children
    std::size_t deepest = 0;
    while (!pending.empty()) {
        const auto [id, depth] = pending.back();
        pending.pop_back();
        const auto children = childrenOf.find(id);
        if (children == childrenOf.end()) continue;
        for (const DataEntry* child : children->second) {
            if (depth > deepest) deepest = depth;
            if (child->isFolder() && expanded.insert(child->id).second) pending.emplace_back(child->id, depth + 1);
        }
    }
    return deepest;
}

}  // namespace v3
