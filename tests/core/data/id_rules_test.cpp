/*
 * Checks how record ids are given out and repaired when records arrive beside data that is already
 * loaded. The tests pass small lists of records through fast, which fills in zero ids first and
 * renames colliding ids second. One counter runs through both steps, so its start value and final
 * value are part of the result. Hand-made cases pin single rules, and a random test compares
 * records and counter with a reference implementation.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "DataTreeFixture.h"
#include "ReferenceIdRules.h"
#include "core/data/IdRules.h"

namespace v3 {
namespace {

std::vector<DataEntry> withIds(std::initializer_list<std::pair<std::int32_t, std::int32_t>> idsAndParents) {
    std::vector<DataEntry> out;
    for (auto [id, parent] : idsAndParents) out.push_back(test::record(KIND_FOLDER, id, parent));
    return out;
}

std::vector<DataEntry> fast(std::vector<DataEntry> records, const std::vector<DataEntry>& loaded, bool loading,
                            std::int32_t& counter) {
    IdSet taken;
    for (const DataEntry& entry : loaded) taken.insert(entry.id);
    replaceZeroIds(records, taken, counter);
    // When loading, the old data is about to be replaced, so collisions count only among the new
    // records. Otherwise the loaded ids stay reserved.
    IdSet used = loading ? IdSet{} : taken;
    replaceCollidingIds(records, used, loading, counter);
    return records;
}

TEST(IdRulesTest, RenamingsComposeAndIncludeTheRecordItself) {
    // 5 twice: the second becomes 6, which the third record (id 6) then collides with
    // and becomes 7; the parent links that read 5 after the second record end at 7.
    const auto records = withIds({{5, -1}, {5, 5}, {6, 5}, {9, 5}, {8, 6}});
    std::int32_t counter = 5;
    const auto result = fast(records, {}, true, counter);
    // The second record's own parent link is renamed too: it read 5 and becomes 6, the id that
    // record has just received.
    const std::vector<std::pair<int, int>> expected = {{5, -1}, {6, 6}, {7, 7}, {9, 7}, {8, 7}};
    ASSERT_EQ(result.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(result[i].id, expected[i].first) << i;
        EXPECT_EQ(result[i].parentId, expected[i].second) << i;
    }
    EXPECT_EQ(counter, 7);
}

TEST(IdRulesTest, ZeroIdsAreCheckedAgainstTheLoadedData) {
    const auto loaded = withIds({{1, -1}, {11, -1}});
    std::int32_t counter = 0;
    const auto result = fast(withIds({{0, -1}, {0, -1}}), loaded, false, counter);
    // The first candidate is 1, and a taken candidate moves on by ten: 1, 11, then 21 is free. The
    // next record simply gets 22.
    EXPECT_EQ(result[0].id, 21);
    EXPECT_EQ(result[1].id, 22);
}

TEST(IdRulesTest, NeverGivesOutZeroOrMinusOne) {
    std::int32_t counter = -2;
    // The candidate after -2 is -1, which is refused although the callback reports nothing taken,
    // and ten further is 9.
    EXPECT_EQ(allocateId(counter, [](std::int32_t) { return false; }), 9);
    counter = 2147483647;  // wraps instead of overflowing
    EXPECT_EQ(allocateId(counter, [](std::int32_t) { return false; }), -2147483647 - 1);
}

TEST(IdRulesTest, MatchesTheDescribedRuleOnRandomCollidingInput) {
    std::mt19937 random(20240611);
    for (int round = 0; round < 3000; ++round) {
        const int size = std::uniform_int_distribution<int>(0, 40)(random);
        const int range = std::uniform_int_distribution<int>(1, 30)(random);
        // A small range starting at 0 forces many zero and repeated ids, and parents up to range +
        // 3 also produce links to no record.
        std::uniform_int_distribution<int> id(0, range);
        std::uniform_int_distribution<int> parent(-1, range + 3);
        std::vector<DataEntry> records, loaded;
        for (int i = 0; i < size; ++i) records.push_back(test::record(KIND_FOLDER, id(random), parent(random)));
        const int loadedSize = std::uniform_int_distribution<int>(0, 10)(random);
        for (int i = 0; i < loadedSize; ++i) loaded.push_back(test::record(KIND_FOLDER, id(random) + 1, -1));
        const bool loading = random() % 2 == 0;
        const std::int32_t start = std::uniform_int_distribution<int>(-3, range)(random);

        std::int32_t fastCounter = start;
        std::int32_t referenceCounter = start;
        const auto got = fast(records, loaded, loading, fastCounter);
        const auto want = reference::readIds(records, loaded, loading, referenceCounter);
        ASSERT_EQ(got, want) << "round " << round;
        // A wrong counter would only show in ids given out later, so it is compared as well.
        ASSERT_EQ(fastCounter, referenceCounter) << "round " << round;
    }
}

}  // namespace
}  // namespace v3
