// The pool the records' list nodes come from (pooled here even under the sanitizer, which
// otherwise gives each block a heap block of its own).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <iterator>
#include <set>
#include <vector>

#include "core/data/NodePool.h"

namespace v3 {
namespace {

TEST(NodePoolTest, BlocksAreDistinctAlignedAndFreedOnesComeBackFirst) {
    constexpr std::size_t kSize = 20;  // rounded up to whole 8-byte steps: 24
    NodePool pool(kSize, 8, false);
    std::vector<void*> taken;
    std::set<std::uintptr_t> addresses;
    // More than a chunk's worth, so a second chunk is begun.
    for (int i = 0; i < 600; ++i) {
        void* block = pool.take();
        taken.push_back(block);
        addresses.insert(reinterpret_cast<std::uintptr_t>(block));
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % 8, 0u);
        std::memset(block, 0xAB, kSize);  // the whole block is ours
    }
    EXPECT_EQ(addresses.size(), taken.size());
    for (auto a = addresses.begin(), b = std::next(a); b != addresses.end(); ++a, ++b)
        if (*b - *a < 24) ADD_FAILURE() << "blocks overlap";

    pool.give(taken[7]);
    pool.give(taken[300]);
    EXPECT_EQ(pool.take(), taken[300]);
    EXPECT_EQ(pool.take(), taken[7]);
    EXPECT_EQ(addresses.count(reinterpret_cast<std::uintptr_t>(pool.take())), 0u);  // a new one again
    pool.give(nullptr);                                                             // nothing happens
}

}  // namespace
}  // namespace v3
