#include "core/popup/TreeDrag.h"

#include <gtest/gtest.h>

#include "core/data/DataTreeFixture.h"

namespace v3 {
namespace {

TEST(DropPlaceTest, ThirdsForFoldersHalvesForData) {
    struct Case {
        bool folder;
        bool openWithChildren;
        int y;  // in a row from 30 to 48 (thirds at 36 and 42, half at 39)
        DropPlace expected;
    };
    const Case cases[] = {
        {false, false, 30, DROP_BEFORE},
        {false, false, 38, DROP_BEFORE},
        {false, false, 39, DROP_AFTER},
        {false, false, 47, DROP_AFTER},
        // A closed or empty folder: before, into, after.
        {true, false, 35, DROP_BEFORE},
        {true, false, 36, DROP_INTO},
        {true, false, 42, DROP_INTO},
        {true, false, 43, DROP_AFTER},
        // An open folder with children takes everything below its upper third.
        {true, true, 35, DROP_BEFORE},
        {true, true, 36, DROP_INTO},
        {true, true, 47, DROP_INTO},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dropPlaceFor(c.folder, c.openWithChildren, 30, 48, c.y), c.expected)
            << "folder " << c.folder << " open " << c.openWithChildren << " y " << c.y;
}

// F1 (open) [a, b], c, F2 (closed) [d [e]], E (empty folder)
class TreeDragTest : public test::DataTreeTest {
protected:
    TreeDragTest() { reset(); }
    void reset() {
        load({test::record(KIND_FOLDER | KIND_EXPANDED, 1, -1, u"F1"), test::record(KIND_PERMANENT, 2, 1, u"a"),
              test::record(KIND_PERMANENT, 3, 1, u"b"), test::record(KIND_PERMANENT, 4, -1, u"c"),
              test::record(KIND_FOLDER, 5, -1, u"F2"), test::record(KIND_FOLDER, 6, 5, u"d"),
              test::record(KIND_PERMANENT, 7, 6, u"e"), test::record(KIND_FOLDER, 8, -1, u"E")});
        // Loaded ids end at 8, so an id of 100 or more shows that a record was made during the
        // test.
        nextId = 100;
    }
    // Searches by title at each call, because a move can replace items and an item kept from
    // before it may be gone.
    TreeItem at(const char16_t* title) const { return itemWithTitle(title); }
    // The title must be in the tree: the record pointer is dereferenced unchecked.
    const DataEntry& entry(const char16_t* title) const { return *tree.entryOf(at(title)); }

    TreeDrag drag{tree};
};

TEST_F(TreeDragTest, DropsMoveTheItemAndKeepItsRecord) {
    struct Case {
        const char16_t* item;
        const char16_t* target;
        DropPlace place;
        std::string shape;
    };
    const Case cases[] = {
        {u"c", u"F1", DROP_INTO, "F1[c,a,b],F2[d[e]],E"},  {u"c", u"a", DROP_BEFORE, "F1[c,a,b],F2[d[e]],E"},
        {u"c", u"a", DROP_AFTER, "F1[a,c,b],F2[d[e]],E"},  {u"a", u"F1", DROP_BEFORE, "a,F1[b],c,F2[d[e]],E"},
        {u"b", u"E", DROP_INTO, "F1[a],c,F2[d[e]],E[b]"},  {u"a", u"E", DROP_AFTER, "F1[b],c,F2[d[e]],E,a"},
        {u"c", u"b", DROP_BEFORE, "F1[a,c,b],F2[d[e]],E"}, {u"F2", u"a", DROP_AFTER, "F1[a,F2[d[e]],b],c,E"},
    };
    for (const Case& c : cases) {
        reset();
        const std::int32_t id = entry(c.item).id;
        const TreeItem moved = moveTreeItem(tree, at(c.item), at(c.target), c.place);
        ASSERT_TRUE(moved) << toUtf8(c.item) << " onto " << toUtf8(c.target);
        EXPECT_EQ(shape(), c.shape) << toUtf8(c.item) << " onto " << toUtf8(c.target);
        EXPECT_EQ(control.selectedItem(), moved);
        const DataEntry* record = tree.entryOf(moved);
        EXPECT_EQ(record->id, id);
        const DataEntry* parent = tree.entryOf(control.parentItem(moved));
        EXPECT_EQ(record->parentId, parent ? parent->id : TOP_LEVEL_PARENT);
    }
}

// Only the dragged folder keeps its record, with id 5. Below it d and e get new ids, and their
// parentId values must follow: d still names 5, e names the new id of d.
TEST_F(TreeDragTest, AMovedFolderTakesItsSubtreeAsNewRecordsAndLosesItsMarks) {
    tree.toggleMark(at(u"F2"));
    // The mark on c is the counterpart: c is not moved, so its mark must survive.
    tree.toggleMark(at(u"c"));
    tree.setCopiedItem(at(u"e"));  // "Copy Item" lets go of an item that the move deletes
    const std::size_t records = tree.records().size();
    const TreeItem moved = moveTreeItem(tree, at(u"F2"), at(u"c"), DROP_BEFORE);
    ASSERT_TRUE(moved);
    EXPECT_EQ(shape(), "F1[a,b],F2[d[e]],c,E");
    EXPECT_EQ(tree.records().size(), records);  // copies replaced the old descendants
    EXPECT_EQ(entry(u"F2").id, 5);
    EXPECT_GE(entry(u"d").id, 100);
    EXPECT_EQ(entry(u"d").parentId, 5);
    EXPECT_EQ(entry(u"e").parentId, entry(u"d").id);
    EXPECT_FALSE(control.isChecked(moved));
    EXPECT_FALSE(tree.copiedItem());
    ASSERT_EQ(tree.markedItems().size(), 1u);
    EXPECT_EQ(tree.markedItems()[0], at(u"c"));
}

TEST_F(TreeDragTest, DropsOntoItselfItsSubtreeOrNothingAreRefused) {
    const std::string before = shape();
    // The folder itself, its child and its grandchild: a move to any of them would put F2 inside
    // its own subtree.
    const std::pair<const char16_t*, const char16_t*> refused[] = {{u"F2", u"F2"}, {u"F2", u"d"}, {u"F2", u"e"}};
    for (const auto& [item, target] : refused) {
        EXPECT_FALSE(moveTreeItem(tree, at(item), at(target), DROP_INTO)) << toUtf8(target);
        EXPECT_FALSE(moveTreeItem(tree, at(item), at(target), DROP_AFTER)) << toUtf8(target);
    }
    EXPECT_FALSE(moveTreeItem(tree, at(u"c"), nullptr, DROP_AFTER));
    EXPECT_EQ(shape(), before);

    // A drag that ends over empty space.
    drag.begin(at(u"c"));
    // Height 2 of 18 is a valid place before a; the empty space that follows must cancel it, so
    // that drop has no target left.
    drag.moveOver(at(u"a"), 0, 18, 2, 0);
    drag.moveOver(nullptr, 0, 0, 500, 10);
    EXPECT_FALSE(drag.drop());
    EXPECT_FALSE(drag.active());
    EXPECT_EQ(shape(), before);
}

// The wait counts from the first moveOver on the folder, at 1000: at 1999 it is still closed, at
// 2000 the full 1000 ms have passed.
TEST_F(TreeDragTest, FeedbackSelectsAFolderTargetAndOpensAClosedOneAfterASecond) {
    drag.begin(at(u"c"));
    EXPECT_FALSE(control.selectedItem());
    EXPECT_EQ(drag.moveOver(at(u"a"), 0, 18, 12, 0).place, DROP_AFTER);
    EXPECT_FALSE(control.selectedItem());  // an insert mark, no selection

    // Height 9 of 18 lies in the middle third, between 6 and 12, which means "into" for a closed
    // folder.
    const auto over = [&](const char16_t* title, std::uint64_t now) { return drag.moveOver(at(title), 0, 18, 9, now); };
    EXPECT_EQ(over(u"F2", 1000).place, DROP_INTO);
    EXPECT_EQ(control.selectedItem(), at(u"F2"));
    over(u"F2", 1999);
    EXPECT_FALSE(control.isExpanded(at(u"F2")));
    over(u"F2", 2000);
    EXPECT_TRUE(control.isExpanded(at(u"F2")));
    EXPECT_TRUE(entry(u"F2").kind & KIND_EXPANDED);

    over(u"E", 3000);
    over(u"E", 9000);  // an empty folder never opens
    EXPECT_FALSE(entry(u"E").kind & KIND_EXPANDED);

    // In a closed folder height 17 would mean "after".
    EXPECT_EQ(drag.moveOver(at(u"F2"), 0, 18, 17, 9500).place, DROP_INTO);  // open now: its lower third too
    // Uses the target and place of the last moveOver, so c becomes the first child of F2.
    const TreeItem moved = drag.drop();
    ASSERT_TRUE(moved);
    EXPECT_EQ(shape(), "F1[a,b],F2[c,d[e]],E");
}

TEST_F(TreeDragTest, DropsThatWouldNestFoldersTooDeepAreRefused) {
    // Beside the deepest chain: s [t [u]] and the data item d, at the top level.
    const auto rest = {test::record(KIND_FOLDER, 5001, -1, u"s"), test::record(KIND_FOLDER, 5002, 5001, u"t"),
                       test::record(KIND_PERMANENT, 5003, 5002, u"u"), test::record(KIND_PERMANENT, 5004, -1, u"d")};
    struct Case {
        const char16_t* item;
        const char16_t* target;
        DropPlace place;
        bool fits;
    };
    const Case cases[] = {
        {u"s", u"a998", DROP_INTO, true},                                         // u lands inside 1,000 folders
        {u"s", u"a999", DROP_INTO, false},    {u"s", u"a999", DROP_AFTER, true},  // beside a999, inside a998
        {u"s", u"a1000", DROP_BEFORE, false}, {u"d", u"a1000", DROP_INTO, true},  // beside "deepest"
        {u"a2", u"s", DROP_INTO, true},                                           // the chain keeps its depth
        {u"a2", u"t", DROP_INTO, false},
    };
    for (const Case& c : cases) {
        load(test::deepestChain(rest));
        const std::string before = shape();
        drag.begin(at(c.item));
        drag.moveOver(at(c.target), 0, 18, c.place == DROP_BEFORE ? 1 : c.place == DROP_INTO ? 9 : 17, 0);
        ASSERT_EQ(drag.place(), c.place) << toUtf8(c.item) << " " << toUtf8(c.target);
        EXPECT_EQ(drag.dropFits(), c.fits) << toUtf8(c.item) << " " << toUtf8(c.target);
        const TreeItem moved = drag.drop();
        EXPECT_EQ(moved != nullptr, c.fits) << toUtf8(c.item) << " " << toUtf8(c.target);
        if (!c.fits) EXPECT_EQ(shape(), before) << toUtf8(c.item) << " " << toUtf8(c.target);
    }
}

}  // namespace
}  // namespace v3
