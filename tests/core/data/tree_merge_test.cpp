#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/Text.h"
#include "core/data/TreeMerge.h"

namespace v3 {
namespace {

constexpr std::int32_t TOP = TOP_LEVEL_PARENT;

DataEntry item(std::int32_t id, std::int32_t parent, const char* title, std::int32_t created = 1000) {
    DataEntry entry;
    entry.id = id;
    entry.parentId = parent;
    entry.title = fromAscii(title);
    entry.created = created;
    return entry;
}

DataEntry folder(std::int32_t id, std::int32_t parent, const char* title, std::uint8_t kind = KIND_FOLDER,
                 const char* options = "") {
    DataEntry entry = item(id, parent, title);
    entry.kind = kind;
    entry.options = fromAscii(options);
    return entry;
}

// The tree as "parent/title" lines in file order: ids left out, so a renumbered record
// reads the same wherever its new id came from.
std::vector<std::string> paths(const std::vector<DataEntry>& records) {
    std::vector<std::string> out;
    for (const DataEntry& entry : records) {
        std::string parent;
        for (const DataEntry& other : records)
            if (other.id == entry.parentId) parent = toUtf8(other.title);
        out.push_back(parent + "/" + toUtf8(entry.title));
    }
    return out;
}

struct MergeCase {
    const char* name;
    std::vector<DataEntry> base;
    std::vector<DataEntry> ours;
    std::vector<DataEntry> theirs;
    std::vector<std::string> merged;
    int conflicts = 0;
    int renumbered = 0;
    bool withoutBase = false;
};

TEST(TreeMergeTest, MergesByRecord) {
    const char* history = "count=3";
    const std::vector<MergeCase> cases = {
        {"added on both sides",
         {item(1, TOP, "a")},
         {item(1, TOP, "a"), item(2, TOP, "mine")},
         {item(1, TOP, "a"), item(3, TOP, "yours")},
         {"/a", "/mine", "/yours"}},
        {"added on one side, deleted on the other",
         {item(1, TOP, "a"), item(2, TOP, "b")},
         {item(1, TOP, "a"), item(2, TOP, "b"), item(3, TOP, "mine")},
         {item(1, TOP, "a")},
         {"/a", "/mine"}},
        {"deleted on one side, unchanged on the other",
         {item(1, TOP, "a"), item(2, TOP, "b")},
         {item(2, TOP, "b")},
         {item(1, TOP, "a"), item(2, TOP, "b")},
         {"/b"}},
        {"the same edit on both sides", {item(1, TOP, "a")}, {item(1, TOP, "b")}, {item(1, TOP, "b")}, {"/b"}},
        {"an edit on one side wins",
         {item(1, TOP, "a"), item(2, TOP, "x")},
         {item(1, TOP, "mine"), item(2, TOP, "x")},
         {item(1, TOP, "a"), item(2, TOP, "yours")},
         {"/mine", "/yours"}},
        {"different edits keep both, ours beside theirs",
         {item(1, TOP, "a"), item(2, TOP, "z")},
         {item(1, TOP, "mine"), item(2, TOP, "z")},
         {item(1, TOP, "yours"), item(2, TOP, "z")},
         {"/yours", "/mine (other PC)", "/z"},
         1},
        {"moved on one side, edited on the other",
         {folder(10, TOP, "F"), item(1, TOP, "a")},
         {folder(10, TOP, "F"), item(1, 10, "a")},
         {folder(10, TOP, "F"), item(1, TOP, "edited")},
         {"/F", "F/edited"}},
        {"reordered on one side",
         {item(1, TOP, "a"), item(2, TOP, "b"), item(3, TOP, "c")},
         {item(3, TOP, "c"), item(1, TOP, "a"), item(2, TOP, "b")},
         {item(1, TOP, "a"), item(2, TOP, "b"), item(3, TOP, "c"), item(4, TOP, "d")},
         {"/c", "/a", "/b", "/d"}},
        {"deleted by ours, edited by theirs",
         {item(1, TOP, "a"), item(2, TOP, "b")},
         {item(2, TOP, "b")},
         {item(1, TOP, "edited"), item(2, TOP, "b")},
         {"/edited", "/b"}},
        {"edited by ours, deleted by theirs",
         {item(1, TOP, "a"), item(2, TOP, "b")},
         {item(1, TOP, "edited"), item(2, TOP, "b")},
         {item(2, TOP, "b")},
         {"/edited", "/b"}},
        {"one id given to two new records: ours renumbered, its children follow",
         {item(1, TOP, "a")},
         {item(1, TOP, "a"), folder(5, TOP, "my folder"), item(6, 5, "my child")},
         {item(1, TOP, "a"), item(5, TOP, "yours")},
         {"/a", "/my folder", "my folder/my child", "/yours"},
         0,
         1},
        {"the same records added on both sides under other ids are one",
         {item(1, TOP, "a")},
         {item(1, TOP, "a"), folder(7, TOP, "same folder"), item(8, 7, "same child"), item(9, TOP, "mine")},
         {item(1, TOP, "a"), folder(17, TOP, "same folder"), item(18, 17, "same child")},
         {"/a", "/same folder", "same folder/same child", "/mine"}},
        {"history folders: the union, newest first, trimmed to its count",
         {folder(10, TOP, "H", KIND_HISTORY, history), item(1, 10, "old", 100), item(2, 10, "older", 90)},
         {folder(10, TOP, "H", KIND_HISTORY, history), item(3, 10, "o1", 110), item(4, 10, "o2", 105),
          item(1, 10, "old", 100)},
         {folder(10, TOP, "H", KIND_HISTORY, history), item(5, 10, "t1", 120), item(6, 10, "t2", 115)},
         {"/H", "H/t1", "H/t2", "H/o1"}},
        {"a folder deleted by ours keeps the child theirs put in it",
         {folder(10, TOP, "F"), item(11, 10, "old")},
         {item(1, TOP, "a")},
         {item(1, TOP, "a"), folder(10, TOP, "F"), item(11, 10, "old"), item(12, 10, "new")},
         {"/a", "/F", "F/new"}},
        {"a folder deleted by theirs keeps the child ours put in it",
         {folder(10, TOP, "F"), item(11, 10, "old"), item(1, TOP, "a")},
         {folder(10, TOP, "F"), item(11, 10, "old"), item(12, 10, "new"), item(1, TOP, "a")},
         {item(1, TOP, "a")},
         {"/F", "F/new", "/a"}},
        {"moves on both sides that would loop: theirs holds",
         {folder(10, TOP, "A"), folder(20, TOP, "B")},
         {folder(20, TOP, "B"), folder(10, 20, "A")},
         {folder(10, TOP, "A"), folder(20, 10, "B")},
         {"/A", "A/B"}},
        {"without a base: equal records are one, different ones both kept",
         {},
         {item(1, TOP, "a"), item(2, TOP, "mine")},
         {item(1, TOP, "a"), item(2, TOP, "yours")},
         {"/a", "/mine", "/yours"},
         0,
         1,
         true},
    };
    for (const MergeCase& c : cases) {
        const MergeBase base = MergeBase::of(c.base);
        std::int32_t counter = 100;
        const MergeResult result =
            mergeTrees(c.withoutBase ? nullptr : &base, c.ours, c.theirs, counter, u" (other PC)");
        EXPECT_EQ(paths(result.records), c.merged) << c.name;
        EXPECT_EQ(result.conflicts, c.conflicts) << c.name;
        EXPECT_EQ(result.renumbered, c.renumbered) << c.name;
        std::vector<std::int32_t> ids;
        for (const DataEntry& entry : result.records) ids.push_back(entry.id);
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << c.name << ": an id twice";
    }
}

TEST(TreeMergeTest, TheBaseCostsAFewBytesARecord) {
    std::vector<DataEntry> records;
    for (std::int32_t id = 1; id <= 100000; ++id) records.push_back(item(id, TOP, "a copied text of some length"));
    const MergeBase base = MergeBase::of(records);
    EXPECT_LE(base.bytes(), 100000u * 24);
    ASSERT_NE(base.find(4711), nullptr);
    EXPECT_EQ(base.find(4711)->previousId, 4710);
    EXPECT_EQ(base.find(100001), nullptr);
}

}  // namespace
}  // namespace v3
