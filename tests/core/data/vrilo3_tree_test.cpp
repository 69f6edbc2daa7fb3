#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "base/ResourceIds.h"
#include "core/data/DataEntry.h"
#include "DataTreeFixture.h"

namespace v3 {
namespace {

using test::record;

// Adds nothing to the base fixture; TEST_F needs a class whose name is the suite name, and that is
// its only role.
class TreeOperations : public test::DataTreeTest {};

// The candidate starts one above nextId and moves on by ten while it is taken: 5 gives 6 (taken),
// 16 (taken), then 26. The counter is left at the id handed out, not at the last one tried plus
// one.
TEST_F(TreeOperations, NewIdsStepOverTakenOnesByTen) {
    load({record(KIND_PERMANENT, 6, -1, u"six"), record(KIND_PERMANENT, 16, -1, u"sixteen")});
    nextId = 5;
    // The id and parent id of 0 passed in are placeholders: AddData overwrites both.
    const TreeItem item = tree.AddData(nullptr, record(KIND_PERMANENT, 0, 0, u"new"), false);
    EXPECT_EQ(tree.entryOf(item)->id, 26);
    EXPECT_EQ(nextId, 26);
}

TEST_F(TreeOperations, AnIdBatchGivesTheIdsOfTheRuleAndSeesDeletions) {
    load({record(KIND_PERMANENT, 6, -1, u"six"), record(KIND_PERMANENT, 16, -1, u"sixteen"),
          record(KIND_PERMANENT, 36, -1, u"thirty-six")});
    nextId = 5;
    // The batch stays alive to the end of the test, so both additions and the deletion between
    // them happen inside it. What it knows about taken ids has to follow each of these changes, or
    // the second addition would collide with 26 or skip the freed 36.
    const CVrilo3Tree::IdBatch batch(tree);
    EXPECT_EQ(tree.entryOf(tree.AddData(nullptr, record(KIND_PERMANENT, 0, 0, u"a"), false))->id, 26);
    tree.DeleteData(itemWithTitle(u"thirty-six"));
    nextId = 25;  // 26 is taken by the new record now, 36 is free again
    EXPECT_EQ(tree.entryOf(tree.AddData(nullptr, record(KIND_PERMANENT, 0, 0, u"b"), false))->id, 36);
}

TEST_F(TreeOperations, AddDataPlacesTheItemAndSetsItsParentAndTimes) {
    load({record(KIND_FOLDER, 1, -1, u"top"), record(KIND_PERMANENT, 2, 1, u"inner"),
          record(KIND_PERMANENT, 3, -1, u"last")});
    nextId = 10;
    platform.clockFake.utcSeconds = 5000;
    const TreeItem top = itemWithTitle(u"top");
    const TreeItem inner = itemWithTitle(u"inner");

    const TreeItem first = tree.AddData(nullptr, record(KIND_PERMANENT, 0, 0, u"first"), true);  // asChild ignored
    EXPECT_EQ(tree.entryOf(first)->parentId, -1);
    const TreeItem afterTop = tree.AddData(top, record(KIND_PERMANENT, 0, 0, u"afterTop"), false);
    EXPECT_EQ(tree.entryOf(afterTop)->parentId, -1);
    const TreeItem child = tree.AddData(top, record(KIND_PERMANENT, 0, 0, u"child"), true);
    EXPECT_EQ(tree.entryOf(child)->parentId, 1);
    const TreeItem afterInner = tree.AddData(inner, record(KIND_PERMANENT, 0, 0, u"afterInner"), false);
    EXPECT_EQ(tree.entryOf(afterInner)->parentId, 1);

    EXPECT_EQ(shape(), "first,top[child,inner,afterInner],afterTop,last");
    const DataEntry& made = *tree.entryOf(child);
    EXPECT_EQ(made.created, 5000);
    EXPECT_EQ(made.modified, 5000);
    EXPECT_EQ(tree.records().size(), 7u);
    EXPECT_EQ(&tree.records().back(), tree.entryOf(afterInner));  // appended at the end
    EXPECT_FALSE(control.selectedItem());
}

TEST_F(TreeOperations, EmptyTitlesComeFromTheText) {
    const TreeItem item =
        tree.AddData(nullptr, record(KIND_PERMANENT, 0, 0, u"", u"line one\r\nline two is a long one indeed"), false);
    EXPECT_EQ(tree.entryOf(item)->title, u"line oneline two is a long one i");
    EXPECT_EQ(control.itemText(item), tree.entryOf(item)->title);
    const TreeItem folder = tree.AddData(nullptr, record(KIND_FOLDER, 0, 0), false);
    EXPECT_EQ(tree.entryOf(folder)->title, u"");
}

TEST(ImageIndexTest, FollowsKindThenIcon) {
    struct Case {
        std::uint8_t kind;
        std::int8_t icon;
        int image;
    };
    const std::vector<Case> cases = {
        {KIND_FOLDER, 3, 0},     {KIND_FOLDER | KIND_EXPANDED, 0, 0},
        {KIND_HISTORY, 0, 2},    {KIND_PERMANENT, -1, 6},
        {KIND_PERMANENT, 0, 6},  {KIND_PERMANENT, 1, 8},
        {KIND_PERMANENT, 7, 20}, {KIND_PERMANENT, 9, 6},
        {KIND_ONETIME, 5, 4},
    };
    for (const Case& c : cases) {
        DataEntry entry;
        entry.kind = c.kind;
        entry.icon = c.icon;
        EXPECT_EQ(imageIndex(entry), c.image) << int(c.kind) << " " << int(c.icon);
        EXPECT_EQ(selectedImageIndex(entry), c.image + 1);
    }
}

TEST_F(TreeOperations, AddFolderSelectsTheNewFolder) {
    const TreeItem folder = tree.AddFolder(nullptr, u"Folder");
    EXPECT_EQ(control.selectedItem(), folder);
    EXPECT_EQ(tree.entryOf(folder)->kind, KIND_FOLDER);
}

TEST_F(TreeOperations, BuildTreeLeavesOrphansOutSelectsAndExpands) {
    // Has to be set before load, as the selection is restored while the tree is built.
    selectId = 4;
    load({record(KIND_FOLDER | KIND_EXPANDED, 1, -1, u"open"), record(KIND_FOLDER, 2, 1, u"shut"),
          record(KIND_PERMANENT, 3, 2, u"deep"), record(KIND_PERMANENT, 4, 1, u"chosen"),
          record(KIND_PERMANENT, 5, 99, u"orphan"), record(KIND_PERMANENT, 6, -1, u"last")});
    EXPECT_EQ(shape(), "open[shut[deep],chosen],last");
    EXPECT_TRUE(control.isExpanded(itemWithTitle(u"open")));
    EXPECT_FALSE(control.isExpanded(itemWithTitle(u"shut")));
    EXPECT_EQ(control.selectedItem(), itemWithTitle(u"chosen"));
    EXPECT_EQ(control.itemCount(), 5u);
    EXPECT_EQ(tree.records().size(), 6u);  // the orphan's record stays
}

// Links that could duplicate items or loop. Both a and b have id 7, so children of 7 go to the
// first of them, and b, which names its own id as parent, still appears once. A record with id -1
// must not adopt the top-level records, whose parent id is also -1. The self-parented record can't
// be reached from the top and gets no item.
TEST_F(TreeOperations, BuildTreeGivesEachRecordOneItemWhateverTheLinks) {
    load({record(KIND_FOLDER, 7, -1, u"a"), record(KIND_FOLDER, 7, 7, u"b"), record(KIND_PERMANENT, 8, 7, u"c"),
          record(KIND_FOLDER, -1, -1, u"minusOne"), record(KIND_FOLDER, 9, 9, u"self")});
    EXPECT_EQ(shape(), "a[b,c],minusOne");
}

TEST_F(TreeOperations, BuildTreeCopesWithVeryDeepNesting) {
    std::vector<DataEntry> chain;
    // A single chain, each folder inside the one before. Building, collecting and deleting must
    // all cope with 20000 levels, where one nested call per level could exhaust the stack.
    for (int i = 1; i <= 20000; ++i) chain.push_back(record(KIND_FOLDER, i, i == 1 ? -1 : i - 1, u"f"));
    load(chain);
    EXPECT_EQ(control.itemCount(), 20000u);
    std::vector<DataEntry> saved;
    tree.collectTree(control.rootItem(), saved, true);
    EXPECT_EQ(saved.size(), 20000u);
    tree.DeleteData(control.rootItem());
    EXPECT_TRUE(tree.records().empty());
}

TEST_F(TreeOperations, DeletingAMarkedFolderForgetsItsMarksAndRecords) {
    load({record(KIND_FOLDER, 1, -1, u"f"), record(KIND_PERMANENT, 2, 1, u"a"), record(KIND_FOLDER, 3, 1, u"g"),
          record(KIND_PERMANENT, 4, 3, u"b"), record(KIND_PERMANENT, 5, -1, u"keep")});
    const TreeItem keep = itemWithTitle(u"keep");
    tree.setMark(keep, true);
    tree.toggleMark(itemWithTitle(u"f"));
    // Toggling the folder marks f, a, g and b, and keep was marked before. Deleting f must then
    // drop those four from the list, since their item handles no longer stand for anything.
    EXPECT_EQ(tree.markedItems().size(), 5u);
    EXPECT_TRUE(control.checkBoxesEnabled());
    tree.DeleteData(itemWithTitle(u"f"));
    EXPECT_EQ(tree.markedItems(), std::vector<TreeItem>{keep});
    // An assertion that stops the test, because front() on an empty list is undefined.
    ASSERT_EQ(tree.records().size(), 1u);
    EXPECT_EQ(tree.records().front().title, u"keep");
    EXPECT_EQ(shape(), "keep");
}

TEST_F(TreeOperations, ToggleMarkOnAFolderMarksOrUnmarksAllOfIt) {
    load({record(KIND_FOLDER, 1, -1, u"f"), record(KIND_PERMANENT, 2, 1, u"a"), record(KIND_PERMANENT, 3, -1, u"x")});
    const TreeItem f = itemWithTitle(u"f");
    const TreeItem a = itemWithTitle(u"a");
    tree.setMark(a, true);
    tree.setMark(a, true);  // listed once
    EXPECT_EQ(tree.markedItems().size(), 1u);
    // The mark a already had doesn't keep its earlier place in the list: a folder comes before its
    // contents.
    tree.toggleMark(f);  // f was not ticked: everything ticked, in walk order
    EXPECT_EQ(tree.markedItems(), (std::vector<TreeItem>{f, a}));
    tree.toggleMark(f);
    EXPECT_TRUE(tree.markedItems().empty());
    EXPECT_FALSE(control.isChecked(a));
    const TreeItem x = itemWithTitle(u"x");
    tree.toggleMark(x);
    EXPECT_TRUE(control.isChecked(x));
    tree.toggleMark(x);
    EXPECT_FALSE(control.isChecked(x));
}

TEST_F(TreeOperations, WalksAndCounts) {
    load({record(KIND_FOLDER, 1, -1, u"f", {}, u"Macro=no"), record(KIND_PERMANENT, 2, 1, u"a"),
          record(KIND_FOLDER, 3, 1, u"g"), record(KIND_ONETIME, 4, 3, u"b"), record(KIND_PERMANENT, 5, 1, u"c"),
          record(KIND_HISTORY, 6, 1, u"h"), record(KIND_PERMANENT, 7, -1, u"z")});
    const TreeItem f = itemWithTitle(u"f");
    std::string order;
    TreeItem at = tree.getNextItemInOrder(nullptr);
    // Seven items and eight steps, so the last step shows the wrap-around. A folder's contents
    // come before its next sibling, hence b between g and c.
    for (int i = 0; i < 8; ++i, at = tree.getNextItemInOrder(at)) order += toUtf8(control.itemText(at));
    EXPECT_EQ(order, "fagbchzf");  // after the last item, the first again

    // With true only the direct children a and c count; with false b inside g is added. The folder
    // g and the history item h are left out of both counts.
    EXPECT_EQ(tree.countData(f, true), 2);
    EXPECT_EQ(tree.countData(f, false), 3);
    EXPECT_EQ(tree.countData(itemWithTitle(u"z"), false), 0);
    EXPECT_EQ(tree.countData(nullptr, false), 0);
    EXPECT_EQ(tree.getFirstChildFolder(f), itemWithTitle(u"g"));
    // h is the last child, but it isn't a data item, so the search goes back to c.
    EXPECT_EQ(tree.getLastChildData(f), itemWithTitle(u"c"));
    EXPECT_TRUE(tree.isAncestor(f, itemWithTitle(u"b")));
    EXPECT_FALSE(tree.isAncestor(itemWithTitle(u"b"), f));
    EXPECT_FALSE(tree.isAncestor(nullptr, f));
    // The search climbs from b through g to f. The name matches regardless of case, and having the
    // option is enough, even with the value "no".
    EXPECT_EQ(tree.searchParentOption(itemWithTitle(u"b"), u"macro"), f);
    EXPECT_FALSE(tree.searchParentOption(itemWithTitle(u"z"), u"macro"));
}

TEST_F(TreeOperations, CopyChildrenCopiesSubtreesWithNewIds) {
    load({record(KIND_FOLDER, 1, -1, u"src"), record(KIND_PERMANENT, 2, 1, u"a"), record(KIND_FOLDER, 3, 1, u"g"),
          record(KIND_PERMANENT, 4, 3, u"b"), record(KIND_PERMANENT, 5, 3, u"c"), record(KIND_FOLDER, 6, -1, u"dst")});
    nextId = 6;
    tree.copyChildren(itemWithTitle(u"src"), itemWithTitle(u"dst"));
    EXPECT_EQ(shape(), "src[a,g[b,c]],dst[a,g[b,c]]");
    std::vector<std::int32_t> ids;
    for (const DataEntry& e : tree.records()) ids.push_back(e.id);
    std::sort(ids.begin(), ids.end());
    // After sorting, equal ids would be neighbours, so finding no such pair proves that the four
    // copies got ids of their own.
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
    const TreeItem copiedG = control.nextSiblingItem(control.childItem(itemWithTitle(u"dst")));
    // The nested copy has to point at the copied g; keeping the old parent id 3 would put it back
    // under the original on the next build.
    EXPECT_EQ(tree.entryOf(control.childItem(copiedG))->parentId, tree.entryOf(copiedG)->id);
}

// The destination lies inside what is being copied, so a walk that also picked up the fresh copies
// would never finish. Exactly one copy of in, with its a, is expected, placed before the a already
// there.
TEST_F(TreeOperations, CopyingAFolderIntoItselfEnds) {
    load({record(KIND_FOLDER, 1, -1, u"src"), record(KIND_FOLDER, 2, 1, u"in"), record(KIND_PERMANENT, 3, 2, u"a")});
    nextId = 3;
    tree.copyChildren(itemWithTitle(u"src"), itemWithTitle(u"in"));
    EXPECT_EQ(shape(), "src[in[in[a],a]]");
}

TEST_F(TreeOperations, MoveToTopKeepsTheRecordAndDropsMarks) {
    load({record(KIND_FOLDER, 1, -1, u"f"), record(KIND_PERMANENT, 2, 1, u"a"), record(KIND_PERMANENT, 3, 1, u"b")});
    TreeItem b = itemWithTitle(u"b");
    DataEntry* entry = tree.entryOf(b);
    tree.setMark(b, true);
    // The top meant here is that of the item's own siblings: b stays inside f. Callers go on with
    // the returned item, while the record keeps its address.
    const TreeItem moved = tree.moveToTop(b);
    EXPECT_EQ(shape(), "f[b,a]");
    EXPECT_EQ(tree.entryOf(moved), entry);
    EXPECT_TRUE(tree.markedItems().empty());
    EXPECT_EQ(tree.records().size(), 3u);
    const TreeItem top = tree.moveToTop(itemWithTitle(u"f"));
    EXPECT_EQ(control.rootItem(), top);
}

TEST_F(TreeOperations, CollapseAllClearsTheExpandedBits) {
    load({record(KIND_FOLDER | KIND_EXPANDED, 1, -1, u"f"), record(KIND_FOLDER | KIND_EXPANDED, 2, 1, u"g"),
          record(KIND_PERMANENT, 3, 2, u"a"), record(KIND_FOLDER | KIND_EXPANDED, 4, -1, u"empty")});
    tree.collapseAll(control.rootItem());
    EXPECT_FALSE(control.isExpanded(itemWithTitle(u"f")));
    EXPECT_EQ(tree.findRecord(1)->kind, KIND_FOLDER);
    EXPECT_EQ(tree.findRecord(2)->kind, KIND_FOLDER);
    EXPECT_EQ(tree.findRecord(4)->kind, KIND_FOLDER | KIND_EXPANDED);  // no children: left alone
}

// What a save writes changes with every edit of a record, its place or its item, and
// with nothing else: the saves and the folder hotkeys look only at this count.
TEST_F(TreeOperations, EveryChangeOfWhatIsSavedIsCountedAndNothingElse) {
    struct Case {
        const char* action;
        bool changes;
        void (*run)(CVrilo3Tree&);
    };
    const Case cases[] = {
        {"add", true, [](CVrilo3Tree& t) { t.AddData(nullptr, record(KIND_PERMANENT, 0, 0, u"n"), false); }},
        {"add folder", true, [](CVrilo3Tree& t) { t.AddFolder(nullptr, u"n"); }},
        {"delete", true, [](CVrilo3Tree& t) { t.DeleteData(test::itemWithTitle(t, u"a")); }},
        {"empty a folder", true, [](CVrilo3Tree& t) { t.deleteChildren(test::itemWithTitle(t, u"f")); }},
        {"refresh", true, [](CVrilo3Tree& t) { t.UpdateItem(test::itemWithTitle(t, u"a")); }},
        {"move to top", true, [](CVrilo3Tree& t) { t.moveToTop(test::itemWithTitle(t, u"b")); }},
        {"copy a folder's items", true,
         [](CVrilo3Tree& t) { t.copyChildren(test::itemWithTitle(t, u"f"), test::itemWithTitle(t, u"g")); }},
        {"collapse an open folder", true, [](CVrilo3Tree& t) { t.collapseAll(test::itemWithTitle(t, u"f")); }},
        {"import", true,
         [](CVrilo3Tree& t) {
             DataList list;
             list.append(record(KIND_PERMANENT, 50, -1, u"i"));
             t.importData(nullptr, list);
         }},
        {"reload", true, [](CVrilo3Tree& t) { t.reloadData(u"missing.v3d", FORMAT_NATIVE); }},
        {"collapse closed folders", false, [](CVrilo3Tree& t) { t.collapseAll(test::itemWithTitle(t, u"g")); }},
        {"select", false, [](CVrilo3Tree& t) { t.control().selectItem(test::itemWithTitle(t, u"b")); }},
        {"mark", false, [](CVrilo3Tree& t) { t.toggleMark(test::itemWithTitle(t, u"f")); }},
        {"walk and count", false, [](CVrilo3Tree& t) { t.countData(t.getPrevItemInOrder(nullptr), false); }},
        {"collect", false,
         [](CVrilo3Tree& t) {
             DataList copy;
             t.collectTree(t.control().rootItem(), copy, true);
         }},
    };
    for (const Case& c : cases) {
        load({record(KIND_FOLDER | KIND_EXPANDED, 1, -1, u"f"), record(KIND_PERMANENT, 2, 1, u"a"),
              record(KIND_PERMANENT, 3, 1, u"b"), record(KIND_FOLDER, 4, -1, u"g"),
              record(KIND_PERMANENT, 5, 4, u"c")});
        const ChangeCount::Stamp before = tree.changes().stamp();
        c.run(tree);
        EXPECT_EQ(tree.changes().changedSince(before), c.changes) << c.action;
    }
}

TEST_F(TreeOperations, UpdateItemRefreshesLabelImagesAndTime) {
    const TreeItem item = tree.AddData(nullptr, record(KIND_PERMANENT, 0, 0, u"old"), false);
    DataEntry* entry = tree.entryOf(item);
    entry->title = u"new";
    entry->icon = ICON_CLIPBOARD;
    platform.clockFake.utcSeconds = 9000;
    // Writing to the record leaves the control untouched; this call carries the title and icon
    // over and stamps the time.
    tree.UpdateItem(item);
    int image = 0, selected = 0;
    control.itemImages(item, image, selected);
    EXPECT_EQ(control.itemText(item), u"new");
    EXPECT_EQ(image, 16);
    EXPECT_EQ(selected, 17);
    EXPECT_EQ(entry->modified, 9000);
}

TEST_F(TreeOperations, IconsAreLoadedOnce) {
    tree.loadIcons(u"mine.bmp", u"C:\\Vrilo3\\");
    tree.loadIcons(u"other.bmp", u"C:\\Vrilo3\\");
    EXPECT_TRUE(control.hasImages());
    EXPECT_EQ(control.iconFileLoaded(), u"mine.bmp");
}

TEST_F(TreeOperations, ImportWithNothingMakesNoFolder) {
    load({record(KIND_PERMANENT, 1, -1, u"a")});
    EXPECT_FALSE(tree.importData(nullptr, DataList{}));
    EXPECT_EQ(shape(), "a");
}

TEST_F(TreeOperations, ImportPutsTheRecordsInAnImportedFolder) {
    platform.systemFake.strings[IDS_IMPORTED_FOLDER] = u"Imported";
    load({record(KIND_PERMANENT, 1, -1, u"a")});
    nextId = 100;
    DataList list;
    list.append(record(KIND_FOLDER, 50, -1, u"g"));
    list.append(record(KIND_PERMANENT, 51, 50, u"x"));
    list.append(record(KIND_PERMANENT, 52, -1, u"y"));
    list.append(record(KIND_PERMANENT, 53, 777, u"lost"));
    // Records with parent -1 land in the new folder, placed after a, and x follows its parent g.
    // The five records left are a, the folder, g, x and y.
    const TreeItem folder = tree.importData(itemWithTitle(u"a"), list);
    ASSERT_TRUE(folder);
    EXPECT_EQ(shape(), "a,Imported[g[x],y]");
    EXPECT_EQ(tree.records().size(), 5u);  // the record whose parent is missing is dropped
    EXPECT_EQ(tree.entryOf(itemWithTitle(u"y"))->parentId, tree.entryOf(folder)->id);
    // One lock spans the whole import and is released at the end, so the control isn't locked anew
    // for each record.
    EXPECT_EQ(control.lockCount(), 1);
    EXPECT_FALSE(control.updatesLocked());
}

}  // namespace
}  // namespace v3
