/*
 * Exercises the in-memory tree control through its handle interface: insertion order, deletion,
 * selection, expansion, the visible walk and label storage. Each test gets an empty tree from the
 * fixture, builds a few items with add and reads the structure back by walking siblings or visible
 * items. Handles convert to false when there is no item, which is how the tests see refused
 * insertions and the end of a walk.
 */
#include <gtest/gtest.h>

#include "core/data/DataEntry.h"
#include "platform/MemoryTree.h"

namespace v3 {
namespace {

class MemoryTreeTest : public ::testing::Test {
protected:
    TreeItem add(TreeItem parent, TreeItem after, const char16_t* text) {
        return tree.insertItem(parent, after, text, 0, 1, nullptr);
    }
    // Joins the labels of the direct children in sibling order, so one string comparison checks
    // both the order and the number of items. Grandchildren are not visited.
    std::u16string labels(TreeItem parent) const {
        std::u16string out;
        for (TreeItem at = tree.childItem(parent); at; at = tree.nextSiblingItem(at)) out += tree.itemText(at);
        return out;
    }
    MemoryTree tree;
};

TEST_F(MemoryTreeTest, InsertsFirstLastAndAfter) {
    // The insertions are deliberately out of order: b, then a before it, d at the end, c after b
    // and e after d, which must read abcde.
    const TreeItem b = add(TreeItem::Root, TreeItem::Last, u"b");
    add(TreeItem::Root, TreeItem::First, u"a");
    const TreeItem d = add(TreeItem::Root, TreeItem::Last, u"d");
    add(TreeItem::Root, b, u"c");
    add(TreeItem::Root, d, u"e");
    EXPECT_EQ(labels(TreeItem::Root), u"abcde");
    EXPECT_EQ(tree.itemText(tree.rootItem()), u"a");
    EXPECT_EQ(tree.prevSiblingItem(d), tree.nextSiblingItem(b));
    // Items inserted under Root report no parent, so a climb towards the top ends at a null handle
    // and not at Root.
    EXPECT_FALSE(tree.parentItem(b));

    const TreeItem child = add(b, TreeItem::First, u"x");
    EXPECT_EQ(tree.parentItem(child), b);
    EXPECT_TRUE(tree.itemHasChildren(b));
    // An insertion place that is not a child of the parent is refused.
    EXPECT_FALSE(add(b, d, u"bad"));
    // A parent handle the tree never gave out is refused with a null handle too.
    EXPECT_FALSE(add(TreeItem(12345), TreeItem::Last, u"bad"));
}

TEST_F(MemoryTreeTest, DeletingRemovesTheSubtreeAndItsSelection) {
    const TreeItem folder = add(TreeItem::Root, TreeItem::Last, u"f");
    const TreeItem inner = add(folder, TreeItem::Last, u"g");
    const TreeItem leaf = add(inner, TreeItem::Last, u"h");
    const TreeItem other = add(TreeItem::Root, TreeItem::Last, u"o");
    // The selected item lies two levels below the one deleted, so clearing the selection has to
    // take the whole subtree into account.
    ASSERT_TRUE(tree.selectItem(leaf));
    ASSERT_TRUE(tree.deleteItem(folder));
    EXPECT_FALSE(tree.selectedItem());
    EXPECT_FALSE(tree.isValid(inner));
    EXPECT_FALSE(tree.isValid(leaf));
    EXPECT_EQ(tree.itemCount(), 1u);
    EXPECT_EQ(tree.rootItem(), other);
    // Handles are never reused, so a stale one stays invalid.
    const TreeItem fresh = add(TreeItem::Root, TreeItem::Last, u"n");
    EXPECT_NE(fresh, folder);
    // Calls with a stale handle fail quietly: no data comes back and a second delete returns
    // false.
    EXPECT_FALSE(tree.itemData(leaf));
    EXPECT_FALSE(tree.deleteItem(leaf));
}

TEST_F(MemoryTreeTest, SelectionExpandsAncestorsAndCollapseTakesItUp) {
    const TreeItem top = add(TreeItem::Root, TreeItem::Last, u"t");
    const TreeItem mid = add(top, TreeItem::Last, u"m");
    const TreeItem leaf = add(mid, TreeItem::Last, u"l");
    // Nothing was expanded before, so both ancestors are open only because selecting the leaf
    // opened them.
    ASSERT_TRUE(tree.selectItem(leaf));
    EXPECT_TRUE(tree.isExpanded(top));
    EXPECT_TRUE(tree.isExpanded(mid));
    ASSERT_TRUE(tree.expand(top, false));
    // The selected leaf would be hidden by the collapse, so the selection moves up to the
    // collapsed item itself.
    EXPECT_EQ(tree.selectedItem(), top);
    EXPECT_FALSE(tree.expand(leaf, true));  // nothing to show
    EXPECT_FALSE(tree.isExpanded(leaf));
}

TEST_F(MemoryTreeTest, VisibleWalkSkipsCollapsedChildren) {
    const TreeItem a = add(TreeItem::Root, TreeItem::Last, u"a");
    const TreeItem a1 = add(a, TreeItem::Last, u"a1");
    add(a1, TreeItem::Last, u"a1x");
    const TreeItem b = add(TreeItem::Root, TreeItem::Last, u"b");
    add(b, TreeItem::Last, u"b1");
    auto visible = [&] {
        std::u16string out;
        for (TreeItem at = tree.firstVisibleItem(); at; at = tree.nextVisibleItem(at)) out += tree.itemText(at) + u" ";
        return out;
    };
    // New items start collapsed, so only the top level is visible at first.
    EXPECT_EQ(visible(), u"a b ");
    tree.expand(a, true);
    // Opening a shows a1 but not a1x, because a1 has its own expanded state and is still shut.
    EXPECT_EQ(visible(), u"a a1 b ");
    tree.expand(a1, true);
    tree.expand(b, true);
    EXPECT_EQ(visible(), u"a a1 a1x b b1 ");
}

TEST_F(MemoryTreeTest, KeepsTextImagesChecksAndLocks) {
    const TreeItem a = add(TreeItem::Root, TreeItem::Last, u"a");
    EXPECT_TRUE(tree.setItemText(a, u"renamed"));
    EXPECT_TRUE(tree.setItemImages(a, 6, 7));
    int image = 0, selected = 0;
    ASSERT_TRUE(tree.itemImages(a, image, selected));
    EXPECT_EQ(image, 6);
    EXPECT_EQ(selected, 7);
    EXPECT_TRUE(tree.setCheck(a, true));
    EXPECT_TRUE(tree.isChecked(a));
    tree.lockUpdates();
    EXPECT_TRUE(tree.updatesLocked());
    tree.unlockUpdates();
    EXPECT_FALSE(tree.updatesLocked());
    // Passing Root deletes every item, leaving the tree empty but usable.
    EXPECT_TRUE(tree.deleteItem(TreeItem::Root));
    EXPECT_EQ(tree.itemCount(), 0u);
    EXPECT_FALSE(tree.rootItem());
}

// A label that is its record's title is read from the record; any other is kept as given,
// and a renamed record shows its new title once setItemText names it, as the control does.
TEST_F(MemoryTreeTest, ReadsALabelThatIsTheTitleFromItsRecord) {
    // The callback returns a reference to the title inside the record, so later edits of the
    // record can be seen through it.
    tree.readLabelsFromRecords([](const DataEntry& entry) -> const Text& { return entry.title; });
    DataEntry record;
    record.title = u"a title longer than the short-string buffer";
    const TreeItem item = tree.insertItem(TreeItem::Root, TreeItem::Last, record.title, 0, 1, &record);
    // Both items share one record, but this label differs from the title and must stay independent
    // of it.
    const TreeItem other = tree.insertItem(TreeItem::Root, TreeItem::Last, u"own label", 0, 1, &record);
    EXPECT_EQ(tree.itemText(item), record.title);
    EXPECT_EQ(tree.itemText(other), u"own label");

    // The new label differs from the title at this moment, so it is stored as text and the edit
    // that follows does not reach it.
    EXPECT_TRUE(tree.setItemText(item, u"renamed"));
    record.title = u"edited";
    EXPECT_EQ(tree.itemText(item), u"renamed");
    // The label equals the title again, which ties the item back to its record.
    EXPECT_TRUE(tree.setItemText(item, record.title));
    EXPECT_EQ(tree.itemText(item), u"edited");
    EXPECT_EQ(tree.itemText(other), u"own label");
}

}  // namespace
}  // namespace v3
