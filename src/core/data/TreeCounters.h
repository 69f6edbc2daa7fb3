#pragma once
// The tree's counters, kept in the state file: the last id given out, the id of the item
// selected at the last save, and the running number of recorded texts.
#include <cstdint>

namespace v3 {

struct TreeCounters {
    std::int32_t nextId = 0;        // "internal.treeId"
    std::int32_t selectId = 0;      // "internal.selectId"
    std::int32_t recordNumber = 0;  // "internal.recordNumber"
};

}  // namespace v3
