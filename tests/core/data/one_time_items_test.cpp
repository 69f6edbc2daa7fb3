/*
 * Covers one-time items: how the stock at the top level is picked from, how all of them are
 * deleted or made permanent in one pass, and how they are treated when a data file is written. The
 * first fixtures build trees directly through AddData, where each new item goes in front of its
 * siblings, so trees are set up in reverse of the order they are read in. The last fixture loads
 * records with given ids and writes real files. Results are compared as title lists or as a shape
 * string.
 */
#include <gtest/gtest.h>

#include <vector>

#include "DataTreeFixture.h"
#include "platform/MemoryTree.h"
#include "core/data/OneTimeItems.h"
#include "core/data/Vrilo3Tree.h"
#include "support/FakePlatform.h"

namespace v3 {
namespace {

class OneTimeItemsTest : public ::testing::Test {
protected:
    OneTimeItemsTest() : tree(control, platform) {}

    DataEntry record(const Text& title, std::uint8_t kind) {
        DataEntry entry;
        entry.kind = kind;
        entry.title = title;
        entry.data = title + u" data";
        return entry;
    }
    // As stock mode adds them: first at the top level.
    TreeItem stock(const Text& title) { return tree.AddData(nullptr, record(title, KIND_ONETIME), false); }
    // With true as the last argument the record goes inside the given parent, again in front of
    // the children already there.
    TreeItem child(TreeItem parent, const Text& title, std::uint8_t kind) {
        return tree.AddData(parent, record(title, kind), true);
    }
    Text titleOf(TreeItem item) const { return item ? tree.entryOf(item)->title : u"(none)"; }

    // Every record of the tree in depth-first order, as "title" (one-time items "*title").
    std::vector<Text> all() const {
        std::vector<Text> titles;
        const TreeItem first = control.rootItem();
        for (TreeItem item = first; item;) {
            const DataEntry* entry = tree.entryOf(item);
            // The kind is tested as a bit, so a record with further kind flags would still get its
            // star.
            titles.push_back((entry->kind & KIND_ONETIME ? u"*" : u"") + entry->title);
            item = tree.getNextItemInOrder(item);
            // The walk may end with a null item or come round to the first one again; stopping at
            // both keeps the loop finite.
            if (item == first) break;
        }
        return titles;
    }

    // The tree is constructed from the control and the platform, so it has to be declared after
    // them. Members are built in this order and destroyed in reverse.
    test::FakePlatform platform;
    MemoryTree control;
    CVrilo3Tree tree;
};

using Titles = std::vector<Text>;

TEST_F(OneTimeItemsTest, StockedItemsComeBackOldestOrNewestFirst) {
    tree.AddData(nullptr, record(u"permanent", KIND_PERMANENT), false);
    stock(u"A");
    stock(u"B");
    stock(u"C");
    // The order of the list is the age of the stock: the latest item is on top and the oldest one
    // is nearest the bottom.
    EXPECT_EQ(all(), (Titles{u"*C", u"*B", u"*A", u"permanent"}));
    EXPECT_EQ(titleOf(tree.getOneTimeItem(ONETIME_OLDEST)), u"A");
    EXPECT_EQ(titleOf(tree.getOneTimeItem(ONETIME_NEWEST)), u"C");
    EXPECT_EQ(titleOf(tree.getOneTimeItem(0)), u"A");  // any other mode: the oldest
}

TEST_F(OneTimeItemsTest, OneTimeItemsInsideFoldersAreNotTakenFromTheStock) {
    const TreeItem folder = tree.AddData(nullptr, record(u"folder", KIND_FOLDER), false);
    child(folder, u"inside", KIND_ONETIME);
    tree.AddData(nullptr, record(u"permanent", KIND_PERMANENT), false);
    // The only one-time item sits in a folder, so each mode must find nothing at the top level.
    for (int mode : {0, ONETIME_OLDEST, ONETIME_NEWEST}) {
        EXPECT_FALSE(tree.getOneTimeItem(mode)) << mode;
    }
}

TEST_F(OneTimeItemsTest, EmptyTreeHasNoOneTimeItem) { EXPECT_FALSE(tree.getOneTimeItem(ONETIME_NEWEST)); }

class OneTimeProcessingTest : public OneTimeItemsTest {
protected:
    // top: *A, folder[ *in1, sub[ *deep, keep ], *in2 ], permanent, *B
    void SetUp() override {
        // Built from the bottom up: B goes in first and ends last. The same holds in the folder,
        // where in2, sub and in1 are added to read in1, sub, in2.
        stock(u"B");
        tree.AddData(nullptr, record(u"permanent", KIND_PERMANENT), false);
        const TreeItem folder = tree.AddData(nullptr, record(u"folder", KIND_FOLDER), false);
        stock(u"A");
        child(folder, u"in2", KIND_ONETIME);
        const TreeItem sub = child(folder, u"sub", KIND_FOLDER);
        child(folder, u"in1", KIND_ONETIME);
        child(sub, u"keep", KIND_PERMANENT);
        child(sub, u"deep", KIND_ONETIME);
        ASSERT_EQ(all(), (Titles{u"*A", u"folder", u"*in1", u"sub", u"*deep", u"keep", u"*in2", u"permanent", u"*B"}));
    }
};

TEST_F(OneTimeProcessingTest, DeletingRemovesEveryOneTimeItemWithItsRecord) {
    tree.forgetMarks();
    // The root item here is A, which the next call deletes, so its mark has to disappear with it.
    tree.setMark(control.rootItem(), true);  // a marked one-time item leaves no stale mark
    tree.processOneTimeItems(control.rootItem(), ONETIME_DELETE);
    EXPECT_EQ(all(), (Titles{u"folder", u"sub", u"keep", u"permanent"}));
    // Nine records minus the five one-time ones leaves four. Counting them shows that the records
    // went too, not just the tree items.
    EXPECT_EQ(tree.records().size(), 4u);
    EXPECT_TRUE(tree.markedItems().empty());
}

TEST_F(OneTimeProcessingTest, MakingPermanentConvertsEveryOneTimeItem) {
    // Moving the clock on a minute means the modified time below can match only if the conversion
    // itself stamped it.
    platform.clockFake.utcSeconds += 60;
    tree.processOneTimeItems(control.rootItem(), ONETIME_MAKE_PERMANENT);
    EXPECT_EQ(all(), (Titles{u"A", u"folder", u"in1", u"sub", u"deep", u"keep", u"in2", u"permanent", u"B"}));
    const TreeItem a = control.rootItem();
    const DataEntry* entry = tree.entryOf(a);
    EXPECT_EQ(entry->kind, KIND_PERMANENT);
    EXPECT_EQ(entry->modified, static_cast<std::int32_t>(platform.clockFake.utcSeconds));
    int image = 0;
    int selected = 0;
    ASSERT_TRUE(control.itemImages(a, image, selected));
    // The picture depends on the record, so the control must be updated along with the kind.
    EXPECT_EQ(image, imageIndex(*entry));
    EXPECT_FALSE(tree.getOneTimeItem(ONETIME_OLDEST));
}

TEST_F(OneTimeProcessingTest, ProcessingStartsAtTheGivenItemAndGoesAlongItsSiblings) {
    const TreeItem folder = tree.getNextItemInOrder(control.rootItem());
    // Starting at in1 covers in1, sub with its contents, and in2. A and B lie outside that sibling
    // row and stay.
    tree.processOneTimeItems(control.childItem(folder), ONETIME_DELETE);
    EXPECT_EQ(all(), (Titles{u"*A", u"folder", u"sub", u"keep", u"permanent", u"*B"}));
}

// Native data files never hold one-time items, unless they were made permanent first.
class OneTimeItemsInFilesTest : public test::DataTreeTest {};

TEST_F(OneTimeItemsInFilesTest, ProcessingCopesWithVeryDeepNesting) {
    // Nesting this deep could exhaust the stack if the processing recursed once per level.
    constexpr int depth = 20000;
    std::vector<DataEntry> chain;
    // Each folder's parent is the one before it: record 1 has parent -1, record 2 has parent 1,
    // and so on.
    for (int i = 1; i <= depth; ++i) chain.push_back(test::record(KIND_FOLDER, i, i == 1 ? -1 : i - 1, u"f"));
    chain.push_back(test::record(KIND_ONETIME, depth + 1, depth, u"deep"));
    load(chain);
    tree.processOneTimeItems(control.rootItem(), ONETIME_DELETE);
    EXPECT_EQ(tree.records().size(), std::size_t{depth});
    EXPECT_FALSE(tree.records().containsId(depth + 1));
}

TEST_F(OneTimeItemsInFilesTest, AreLeftOutOfNativeFilesUntilMadePermanent) {
    load({test::record(KIND_FOLDER, 1, -1, u"folder"), test::record(KIND_ONETIME, 2, 1, u"inside"),
          test::record(KIND_ONETIME, 3, -1, u"stocked"), test::record(KIND_PERMANENT, 4, -1, u"kept")});
    const Text path = pathIn("data.v3d");
    // A null item means the whole tree is written.
    ASSERT_TRUE(tree.writeFile(path, FORMAT_NATIVE, nullptr));
    ASSERT_TRUE(tree.reloadData(path, FORMAT_NATIVE));
    EXPECT_EQ(shape(), "folder,kept");

    load({test::record(KIND_FOLDER, 1, -1, u"folder"), test::record(KIND_ONETIME, 2, 1, u"inside"),
          test::record(KIND_ONETIME, 3, -1, u"stocked")});
    tree.processOneTimeItems(control.rootItem(), ONETIME_MAKE_PERMANENT);
    ASSERT_TRUE(tree.writeFile(path, FORMAT_NATIVE, nullptr));
    ASSERT_TRUE(tree.reloadData(path, FORMAT_NATIVE));
    // The same layout now survives the file, since after the conversion no record is one-time any
    // more.
    EXPECT_EQ(shape(), "folder[inside],stocked");
}

}  // namespace
}  // namespace v3
