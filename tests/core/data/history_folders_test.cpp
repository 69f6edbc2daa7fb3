#include <gtest/gtest.h>

#include <vector>

#include "DataTreeFixture.h"
#include "base/ResourceIds.h"
#include "core/data/HistoryFolders.h"
#include "core/data/LaunchConsent.h"
#include "platform/MemoryTree.h"
#include "core/data/Vrilo3Tree.h"
#include "support/FakePlatform.h"

namespace v3 {
namespace {

// ---- The options of a history folder

struct OptionsCase {
    const char16_t* options;
    HistoryFolderOptions expected;
};

// Starts from the defaults, so a row names just what differs from them and {} means that the
// option had no effect.
HistoryFolderOptions with(auto change) {
    HistoryFolderOptions options;
    change(options);
    return options;
}

TEST(HistoryFolderOptionsTest, ReadsEachKeyWithItsDefaultsAndLimits) {
    // titlelen counts from 1 to 255 and count from 1 up; other values fall back to the default and
    // are not clamped to the limit, as 300 and 256 show. archiveunit and classhistory set the same
    // field.
    const std::vector<OptionsCase> cases = {
        {u"", {}},
        {u"lock=No", with([](auto& o) { o.addAsOneTime = true; })},
        {u"LOCK = nO\r\n", with([](auto& o) { o.addAsOneTime = true; })},
        {u"lock=0", with([](auto& o) { o.addAsOneTime = true; })},
        {u"lock=yes", {}},
        {u"lock=", {}},  // an empty value reads -1: permanent
        {u"count=3", with([](auto& o) { o.count = 3; })},
        {u"count=0", {}},
        {u"count=-4", {}},
        {u"discount=1", with([](auto& o) { o.count = 1; })},  // keys are found inside words
        {u"titlelen=300", {}},
        {u"titlelen=256", {}},
        {u"titlelen=255", with([](auto& o) { o.titleLength = 255; })},
        {u"titlelen=1", with([](auto& o) { o.titleLength = 1; })},
        {u"titlelen=0", {}},
        {u"number=no", with([](auto& o) { o.numbered = false; })},
        {u"number=", {}},
        {u"archiveunit=3", with([](auto& o) { o.archiveUnit = 3; })},
        {u"archiveunit=3\nclasshistory=5", with([](auto& o) { o.archiveUnit = 3; })},
        {u"classhistory=5", with([](auto& o) { o.archiveUnit = 5; })},
        {u"ArchiveUnit=0\nclasshistory=5", {}},  // the newer key, once written, wins even when off
        {u"archiveunit=-2", {}},
        {u"duplicationcheck=no", with([](auto& o) { o.duplicationCheck = false; })},
        {u"duplicationcheck=1", {}},
    };
    for (const OptionsCase& c : cases) {
        EXPECT_EQ(readHistoryFolderOptions(c.options), c.expected) << toUtf8(c.options);
    }
}

TEST(HistoryFolderOptionsTest, TitlesAreNumberedWithTwoDigitsUnlessTurnedOff) {
    HistoryFolderOptions options;
    // The outer spaces and the line break go, and 7 is padded to "07". Two digits are a minimum,
    // so 123 below stays whole.
    EXPECT_EQ(historyTitle(u"  hello\r\nworld ", options, 7), u"07 : helloworld");
    EXPECT_EQ(historyTitle(u"x", options, 123), u"123 : x");
    options.numbered = false;
    options.titleLength = 4;
    EXPECT_EQ(historyTitle(u"abcdefgh", options, 7), u"abcd");
}

// ---- Recording into the tree

class HistoryFoldersTest : public ::testing::Test {
protected:
    // counters is declared after tree, so it does not exist yet when tree is built and is handed
    // over in the body.
    HistoryFoldersTest() : tree(control, platform) {
        platform.systemFake.strings[IDS_ARCHIVED_HISTORY] = u"Archived history";
        tree.useCounters(counters);
    }

    // A folder at the end of the top level (or at the end of `parent`'s children).
    TreeItem addFolder(const Text& title, const Text& options, std::uint8_t kind = KIND_HISTORY,
                       TreeItem parent = nullptr) {
        DataEntry folder;
        folder.kind = kind;
        folder.title = title;
        folder.options = options;
        return addAtEnd(parent, folder);
    }
    TreeItem addItem(TreeItem parent, const Text& text, std::uint8_t kind = KIND_PERMANENT) {
        DataEntry item;
        item.kind = kind;
        item.title = text;
        item.data = text;
        return addAtEnd(parent, item);
    }
    TreeItem addAtEnd(TreeItem parent, const DataEntry& entry) {
        TreeItem last = parent ? control.childItem(parent) : control.rootItem();
        // The last argument of AddData chooses between a child of the item (true) and a sibling
        // behind it (false). A parent without children has no last child to go behind. On an empty
        // top level the arguments are null and false.
        if (!last) return tree.AddData(parent, entry, parent != nullptr);
        while (control.nextSiblingItem(last)) last = control.nextSiblingItem(last);
        return tree.AddData(last, entry, false);
    }

    void record(const Text& text) {
        DataEntry entry;
        // The kind goes in as one-time and the title is not set; the folder that takes the text
        // decides both.
        entry.kind = KIND_ONETIME;
        entry.data = text;
        tree.addDataToRecordFolder(entry);
    }

    // The children of an item as "title" for data items and "[title]" for folders.
    std::vector<Text> children(TreeItem parent) const {
        std::vector<Text> titles;
        for (TreeItem item = control.childItem(parent); item; item = control.nextSiblingItem(item)) {
            const DataEntry* entry = tree.entryOf(item);
            titles.push_back(entry->isFolder() ? u"[" + entry->title + u"]" : entry->title);
        }
        return titles;
    }
    std::vector<Text> topLevel() const { return children(TreeItem::Root); }

    test::FakePlatform platform;
    MemoryTree control;
    CVrilo3Tree tree;
    TreeCounters counters;
    // Bound to counters, so a test sees and sets the number the tree uses; it has to be declared
    // after it.
    std::int32_t& recordNumber = counters.recordNumber;
};

using Titles = std::vector<Text>;

TEST_F(HistoryFoldersTest, KeepsCountItemsWithTheNewestOnTop) {
    const TreeItem three = addFolder(u"three", u"count=3\nnumber=no");
    const TreeItem zero = addFolder(u"zero", u"count=0\nnumber=no");
    for (const char16_t* text : {u"e", u"d", u"c", u"b", u"a"}) {
        addItem(three, text);
        addItem(zero, text);
    }
    record(u"new");
    EXPECT_EQ(children(three), (Titles{u"new", u"e", u"d"}));
    EXPECT_EQ(children(zero), (Titles{u"new", u"e"}));  // 0 counts as 2
    EXPECT_EQ(tree.records().size(), 2u + 3u + 2u);     // the trimmed records are gone too
}

TEST_F(HistoryFoldersTest, TrimmingWalksSubFoldersFirstAndDropsTheFoldersItEmpties) {
    const TreeItem history = addFolder(u"history", u"count=3\nnumber=no");
    // The folder becomes [empty], d1, sub[s1, s2], d2, later[l1]. Items are counted in that order,
    // into the sub-folders as they come, and with count=3 there is room for two old ones beside
    // the new.
    addFolder(u"empty", u"", KIND_FOLDER, history);
    addItem(history, u"d1");
    const TreeItem sub = addFolder(u"sub", u"", KIND_FOLDER, history);
    addItem(sub, u"s1");
    addItem(sub, u"s2");
    addItem(history, u"d2");
    const TreeItem later = addFolder(u"later", u"", KIND_FOLDER, history);
    addItem(later, u"l1");

    record(u"new");
    // Two old items survive (d1, s1); s2, d2 and l1 go, and "later" with them. The
    // empty folder stood before the limit and stays.
    EXPECT_EQ(children(history), (Titles{u"new", u"[empty]", u"d1", u"[sub]"}));
    EXPECT_EQ(children(sub), (Titles{u"s1"}));
}

TEST_F(HistoryFoldersTest, LockNoAddsOneTimeItems) {
    const TreeItem locked = addFolder(u"locked", u"LoCk=nO");
    const TreeItem plain = addFolder(u"plain", u"");
    record(u"text");
    EXPECT_EQ(tree.entryOf(control.childItem(locked))->kind, KIND_ONETIME);
    // record() passes one-time, so permanent here is the folder's doing.
    EXPECT_EQ(tree.entryOf(control.childItem(plain))->kind, KIND_PERMANENT);
}

// A copied text can come from anywhere: a command in it asks before its first run.
TEST_F(HistoryFoldersTest, ACopiedCommandAsksBeforeItRuns) {
    const TreeItem folder = addFolder(u"History", u"");
    record(u"<vriloMACRO>$SHELL<calc>$SHELL</vriloMACRO>");
    record(u"plain");
    const DataEntry* command = tree.entryOf(control.nextSiblingItem(control.childItem(folder)));
    EXPECT_TRUE(asksBeforeLaunch(*command));
    EXPECT_EQ(command->icon, ICON_SHELL);
    EXPECT_FALSE(asksBeforeLaunch(*tree.entryOf(control.childItem(folder))));
}

TEST_F(HistoryFoldersTest, NumbersRunUpToCountAndAreSharedByAllFolders) {
    const TreeItem first = addFolder(u"first", u"count=10");
    const TreeItem second = addFolder(u"second", u"");  // count 2
    const TreeItem plain = addFolder(u"plain", u"number=no\ncount=10");
    // The counter gives a 0, b 1 and c 2. After that it starts again at 0 for d, in the first
    // folder too, although its own count is 10: the folders share one number, and the second has
    // count 2.
    for (const char16_t* text : {u"a", u"b", u"c", u"d"}) record(text);
    EXPECT_EQ(children(first), (Titles{u"00 : d", u"02 : c", u"01 : b", u"00 : a"}));
    EXPECT_EQ(children(second), (Titles{u"00 : d", u"02 : c"}));  // count 2 keeps two
    EXPECT_EQ(children(plain), (Titles{u"d", u"c", u"b", u"a"}));
    EXPECT_EQ(recordNumber, 1);
}

TEST_F(HistoryFoldersTest, TitleLengthAppliesFrom1To255) {
    const Text text(300, u'x');
    const TreeItem tooLong = addFolder(u"300", u"titlelen=300\nnumber=no");
    const TreeItem limit = addFolder(u"256", u"titlelen=256\nnumber=no");
    const TreeItem widest = addFolder(u"255", u"titlelen=255\nnumber=no");
    record(text);
    EXPECT_EQ(tree.entryOf(control.childItem(tooLong))->title.size(), 32u);
    EXPECT_EQ(tree.entryOf(control.childItem(limit))->title.size(), 32u);
    EXPECT_EQ(tree.entryOf(control.childItem(widest))->title.size(), 255u);
    EXPECT_EQ(tree.entryOf(control.childItem(widest))->data, text);
}

TEST_F(HistoryFoldersTest, DuplicationCheckSkipsARepeatedText) {
    const TreeItem checked = addFolder(u"checked", u"number=no\ncount=10");
    const TreeItem unchecked = addFolder(u"unchecked", u"duplicationcheck=no\nnumber=no\ncount=10");
    record(u"same");
    record(u"same");
    record(u"other");
    record(u"same");
    // Just a text equal to the one right before is a repeat, so the last "same", after "other", is
    // taken.
    EXPECT_EQ(children(checked), (Titles{u"same", u"other", u"same"}));
    EXPECT_EQ(children(unchecked), (Titles{u"same", u"other", u"same", u"same"}));
    EXPECT_EQ(recordNumber, 4);  // the unchecked folder took the repeat: the number still ran
}

TEST_F(HistoryFoldersTest, ARepeatTakenByNoFolderLeavesTheNumber) {
    addFolder(u"checked", u"");
    record(u"same");
    record(u"same");
    // The first text used 0 and moved the counter to 1; the second found no taker and moved
    // nothing.
    EXPECT_EQ(recordNumber, 1);
    EXPECT_EQ(tree.lastRecordedText(), u"same");
}

TEST_F(HistoryFoldersTest, WithoutHistoryFoldersTheTextIsStillRemembered) {
    addItem(nullptr, u"plain item");
    recordNumber = 5;
    record(u"copied");
    EXPECT_EQ(recordNumber, 5);
    EXPECT_EQ(tree.lastRecordedText(), u"copied");
    EXPECT_EQ(topLevel(), (Titles{u"plain item"}));
}

TEST_F(HistoryFoldersTest, AFolderWhoseRecordsWouldLieTooDeepRecordsNothing) {
    test::loadTree(tree, test::deepestChain({test::record(KIND_HISTORY, 5001, 1000, u"in a1000", {}, u"number=no"),
                                             test::record(KIND_HISTORY, 5002, 999, u"in a999", {}, u"number=no"),
                                             test::record(KIND_HISTORY, 5003, 999, u"archiving in a999", {},
                                                          u"number=no\narchiveunit=1")}));
    record(u"copied");
    EXPECT_EQ(children(test::itemWithTitle(tree, u"in a1000")), Titles{});
    EXPECT_EQ(children(test::itemWithTitle(tree, u"in a999")), Titles{u"copied"});
    EXPECT_EQ(children(test::itemWithTitle(tree, u"archiving in a999")), Titles{});
}

TEST_F(HistoryFoldersTest, ArchivesIntoFoldersOfUnitItemsNewestFolderFirst) {
    const TreeItem history = addFolder(u"history", u"archiveunit=3\nnumber=no\ncount=100");
    for (const char16_t* text : {u"c1", u"c2", u"c3"}) record(text);
    EXPECT_EQ(children(history), (Titles{u"c3", u"c2", u"c1"}));

    record(u"c4");
    EXPECT_EQ(children(history), (Titles{u"c4", u"c3", u"c2", u"[Archived history]"}));
    const TreeItem firstArchive = tree.getFirstChildFolder(history);
    EXPECT_EQ(children(firstArchive), (Titles{u"c1"}));
    // The move has to change the record's parent as well as the item's place, or the tree would
    // come out differently when it is built from the records.
    EXPECT_EQ(tree.entryOf(control.childItem(firstArchive))->parentId, tree.entryOf(firstArchive)->id);

    record(u"c5");
    record(u"c6");
    // An archive folder is filled up to three items, with the newest on top, before another is
    // made.
    EXPECT_EQ(children(firstArchive), (Titles{u"c3", u"c2", u"c1"}));

    record(u"c7");
    EXPECT_EQ(children(history), (Titles{u"c7", u"c6", u"c5", u"[Archived history]", u"[Archived history]"}));
    const TreeItem secondArchive = tree.getFirstChildFolder(history);
    EXPECT_NE(secondArchive, firstArchive);
    // The first archive is full with c1 to c3, so c4 opens a second one in front of it.
    EXPECT_EQ(children(secondArchive), (Titles{u"c4"}));
    EXPECT_EQ(control.nextSiblingItem(secondArchive), firstArchive);
}

TEST_F(HistoryFoldersTest, ArchivedItemsKeepTheirRecordIdAndTimes) {
    const TreeItem history = addFolder(u"history", u"archiveunit=1\nnumber=no");
    record(u"old");
    // A copy, because the next record() changes the list that the pointer leads into.
    const DataEntry before = *tree.entryOf(control.childItem(history));
    platform.clockFake.utcSeconds += 100;
    record(u"new");
    const TreeItem archive = tree.getFirstChildFolder(history);
    const DataEntry* moved = tree.entryOf(control.childItem(archive));
    EXPECT_EQ(moved->id, before.id);
    EXPECT_EQ(moved->created, before.created);
    EXPECT_EQ(moved->modified, before.modified);
    EXPECT_EQ(tree.records().size(), 4u);  // history, archive, old, new: no copy left behind
}

TEST_F(HistoryFoldersTest, ANewArchiveFolderStaysInsideWhenTheFirstSubFolderLeadsTheFolder) {
    addItem(nullptr, u"before");
    const TreeItem history = addFolder(u"history", u"archiveunit=2\nnumber=no\ncount=100");
    addItem(nullptr, u"after");
    // full already holds two items, as many as the unit, so a new archive folder has to go in
    // front of it. But full is the first child and has no sibling before it, which is where the
    // new folder could land beside history instead of inside.
    const TreeItem full = addFolder(u"full", u"", KIND_FOLDER, history);
    addItem(full, u"f1");
    addItem(full, u"f2");
    addItem(history, u"d2");
    addItem(history, u"d1");

    record(u"new");
    EXPECT_EQ(topLevel(), (Titles{u"before", u"[history]", u"after"}));
    EXPECT_EQ(children(history), (Titles{u"new", u"[Archived history]", u"[full]", u"d2"}));
    EXPECT_EQ(children(tree.getFirstChildFolder(history)), (Titles{u"d1"}));
}

TEST_F(HistoryFoldersTest, TrimmingCopesWithVeryDeepNesting) {
    // history[d1, f[f[...f[deep]]], d2], built from records at once
    constexpr int depth = 20000;
    const auto add = [&](std::uint8_t kind, std::int32_t id, std::int32_t parent, const Text& title) {
        DataEntry entry;
        entry.kind = kind;
        entry.id = id;
        entry.parentId = parent;
        entry.title = entry.data = title;
        if (kind == KIND_HISTORY) entry.options = u"count=3\nnumber=no";
        tree.appendRecord(entry);
    };
    add(KIND_HISTORY, 1, TOP_LEVEL_PARENT, u"history");
    add(KIND_PERMANENT, 2, 1, u"d1");
    // Folders get the ids 10 to 20009, each inside the one before and the first inside history;
    // `deep` hangs in the last, 9 + depth.
    for (int i = 0; i < depth; ++i) add(KIND_FOLDER, 10 + i, i == 0 ? 1 : 9 + i, u"f");
    add(KIND_PERMANENT, 3, 9 + depth, u"deep");
    add(KIND_PERMANENT, 4, 1, u"d2");
    tree.buildTree(TOP_LEVEL_PARENT, TreeItem::Root);

    record(u"new");
    const TreeItem history = control.rootItem();
    // count=3 leaves room for d1 and deep; d2 is the third old item. The chain stays because it
    // still holds deep.
    EXPECT_EQ(children(history), (Titles{u"new", u"d1", u"[f]"}));
    EXPECT_EQ(tree.records().size(), depth + 4u);  // only d2 went
}

TEST_F(HistoryFoldersTest, AHistoryFolderInsideAnotherTakesTheTextUnlessTrimmedAway) {
    const TreeItem roomy = addFolder(u"roomy", u"count=10\nnumber=no");
    const TreeItem inner = addFolder(u"inner", u"number=no", KIND_HISTORY, roomy);
    const TreeItem tight = addFolder(u"tight", u"count=2\nnumber=no");
    addItem(tight, u"d1");
    addItem(tight, u"d2");
    addFolder(u"gone", u"number=no", KIND_HISTORY, tight);  // empty, after the limit
    // inner lies in a folder that also takes the text and gets its own copy. tight has room for
    // one old item, d1, so gone is removed in the same run and must not be written to afterwards.
    record(u"new");
    EXPECT_EQ(children(roomy), (Titles{u"new", u"[inner]"}));
    EXPECT_EQ(children(inner), (Titles{u"new"}));
    EXPECT_EQ(children(tight), (Titles{u"new", u"d1"}));
    // One text moves the number once, however many folders take it, and also when they show no
    // numbers.
    EXPECT_EQ(recordNumber, 1);
}

TEST_F(HistoryFoldersTest, NewIdsStepOverRecordsThatHaveNoItem) {
    const auto add = [&](std::uint8_t kind, std::int32_t id, std::int32_t parent) {
        DataEntry entry;
        entry.kind = kind;
        entry.id = id;
        entry.parentId = parent;
        tree.appendRecord(entry);
    };
    add(KIND_HISTORY, 1, TOP_LEVEL_PARENT);
    add(KIND_FOLDER, 50, 51);  // parents of each other: in the list, never in the tree
    add(KIND_FOLDER, 51, 50);
    tree.buildTree(TOP_LEVEL_PARENT, TreeItem::Root);
    ASSERT_EQ(tree.records().size(), 3u);
    // The next id tried is 50, which a record without an item holds, so the search goes on by ten
    // to 60. A check of the tree alone would hand out 50 twice.
    tree.counters().nextId = 49;
    record(u"new");
    EXPECT_EQ(tree.entryOf(control.childItem(control.rootItem()))->id, 60);
}

TEST_F(HistoryFoldersTest, HistoryFoldersAnywhereInTheTreeTakeTheText) {
    const TreeItem folder = addFolder(u"folder", u"", KIND_FOLDER);
    const TreeItem nested = addFolder(u"nested", u"number=no", KIND_HISTORY, folder);
    const TreeItem top = addFolder(u"top", u"number=no");
    record(u"text");
    EXPECT_EQ(children(nested), (Titles{u"text"}));
    EXPECT_EQ(children(top), (Titles{u"text"}));
}

}  // namespace
}  // namespace v3
