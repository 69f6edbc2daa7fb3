// The context menu's commands on an in-memory tree: the questions they ask, the copied
// item across deletions, import and export through real files.
#include "core/popup/PopupCommands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "base/ResourceIds.h"
#include "core/data/DataFile.h"
#include "support/DataFileBytes.h"
#include "core/data/LaunchConsent.h"
#include "core/data/DataTreeFixture.h"
#include "core/features/Vrilo3App.h"
#include "core/popup/FakeCommandHost.h"
#include "core/popup/EditRules.h"
#include "platform/MemoryTree.h"
#include "support/FakePlatform.h"
#include "support/FakeViews.h"

namespace v3::test {
namespace {

// Members are built in the order they are declared, so the platform must stand before the app, and
// the app and the host before the commands that are constructed from them. The members are public
// because the cases of one test reach them through a reference to this class, which protected
// access would not allow.
class PopupCommandsTest : public ::testing::Test {
public:
    PopupCommandsTest() {
        app.attachViews(&frame, nullptr, nullptr, &control);
        app.data().tree()->useCounters(counters);
        // A text missing here is shown as "#" and its number, which is how the tests recognise a
        // warning such as "#62213" without knowing its wording.
        platform.systemFake.strings = {{IDS_COPY_SUFFIX, u" - Copy"},
                                       {IDS_IMPORTED_FOLDER, u"Imported"},
                                       {IDS_IMPORTED_COUNT, u"Imported %d items."},
                                       {IDS_DELETE_ITEM, u"Delete \"%s\" ?"},
                                       {IDS_NEW_FOLDER, u"New folder"}};
    }
    CVrilo3Tree& tree() { return *app.data().tree(); }
    void load(const std::vector<DataEntry>& records) { loadTree(tree(), records); }
    TreeItem item(TextView title) const { return itemWithTitle(*app.data().tree(), title); }
    // The commands act on the selected item, so it is selected first. The result tells whether the
    // command was one that PopupCommands handles, not whether it changed something.
    bool runOn(TreeItem selected, int command) {
        control.selectItem(selected);
        return commands.run(command);
    }
    // Writes the tree as titles in order, with a folder's contents in brackets: "f[a,g[b]],z" is f
    // holding a and g, g holding b, and z beside f.
    std::string shape() const { return treeShape(control, control.rootItem()); }
    // A set drops repeats, so when its size equals the number of records no id is used twice.
    std::set<std::int32_t> distinctIds() const {
        std::set<std::int32_t> ids;
        for (const DataEntry& entry : app.data().tree()->records()) ids.insert(entry.id);
        return ids;
    }
    Text pathIn(const std::string& name) { return scratch.pathIn(name); }
    const std::vector<FakeDialogs::ShownMessage>& messages() const { return platform.dialogsFake.messages; }

    FakePlatform platform;
    MemoryTree control;
    FakeMainFrameView frame;
    CVrilo3App app{platform};
    FakeCommandHost host;
    PopupCommands commands{app.popup(), host, platform};
    // The first number is the last id given out: the next new record gets 101. The import test
    // relies on this to make ids collide.
    TreeCounters counters{100, 0, 0};
    ScratchFolder scratch{"v3commands-"};
};

// Reads as "f[a,g[b]],z". The numbers of a record are its own id and its parent's id, with -1 for
// the top level.
const std::vector<DataEntry> kFolderTree{record(KIND_FOLDER, 1, -1, u"f"), record(KIND_PERMANENT, 2, 1, u"a"),
                                         record(KIND_FOLDER, 3, 1, u"g"), record(KIND_PERMANENT, 4, 3, u"b"),
                                         record(KIND_PERMANENT, 5, -1, u"z")};

TEST_F(PopupCommandsTest, PasteCopiedFolderOntoItselfAddsASiblingWithAllChildren) {
    load(kFolderTree);
    runOn(item(u"f"), ID_POPUP_COPY_ITEM);
    // The selected folder is the copied one, so the copy has to go beside it; put inside, the
    // folder would contain a copy of itself.
    runOn(item(u"f"), ID_POPUP_PASTE_COPIED_ITEM);
    EXPECT_EQ(shape(), "f[a,g[b]],f - Copy[a,g[b]],z");
    // Each pasted record needs a new id, children included, since parents are named by id and a
    // repeated one would make the tree ambiguous.
    EXPECT_EQ(distinctIds().size(), tree().records().size());
    EXPECT_EQ(control.selectedItem(), item(u"f"));  // the selection stays
    // Still copied: the same item pastes again.
    runOn(item(u"z"), ID_POPUP_PASTE_COPIED_ITEM);
    // The second copy lands after z, the item selected this time. Only the top item of a copy gets
    // the suffix; a, g and b keep their titles.
    EXPECT_EQ(shape(), "f[a,g[b]],f - Copy[a,g[b]],z,f - Copy[a,g[b]]");
}

TEST_F(PopupCommandsTest, PasteCopiedFolderIntoItsOwnSubtreeIsRefused) {
    load(kFolderTree);
    runOn(item(u"f"), ID_POPUP_COPY_ITEM);
    // A paste goes beside the selected item, and b lies in g inside f, so the copy of f would end
    // up within f.
    runOn(item(u"b"), ID_POPUP_PASTE_COPIED_ITEM);
    EXPECT_EQ(shape(), "f[a,g[b]],z");
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, u"#62213");
    EXPECT_EQ(messages()[0].icon, MessageIcon::Warning);
    // A refused command must clear the busy state too, or the guarded commands would do nothing
    // from then on.
    EXPECT_FALSE(host.busy());
}

TEST_F(PopupCommandsTest, PasteThatWouldNestFoldersTooDeepIsRefusedAndTheFileStillReads) {
    // The extra branch s[t[u]] puts u two folders below s, so a paste at some depth brings u two
    // levels deeper than the place itself.
    load(test::deepestChain({record(KIND_FOLDER, 5001, -1, u"s"), record(KIND_FOLDER, 5002, 5001, u"t"),
                             record(KIND_PERMANENT, 5003, 5002, u"u")}));
    runOn(item(u"s"), ID_POPUP_COPY_ITEM);
    const std::size_t records = tree().records().size();
    runOn(item(u"a1000"), ID_POPUP_PASTE_COPIED_ITEM);  // beside a1000, inside 999 folders: u would be in 1,001
    // The refusal comes before anything is added: no part of the branch may stay behind.
    EXPECT_EQ(tree().records().size(), records);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, u"#" + fromAscii(std::to_string(IDS_TOO_DEEP_HERE)));
    EXPECT_EQ(messages()[0].icon, MessageIcon::Warning);
    EXPECT_FALSE(host.busy());

    runOn(item(u"a999"), ID_POPUP_PASTE_COPIED_ITEM);  // inside 998: u in 1,000
    runOn(item(u"deepest"), ID_POPUP_NEW_FOLDER);      // beside the deepest item: no deeper
    // Four more records: s, t and u from the paste, and the new folder.
    EXPECT_EQ(tree().records().size(), records + 4);
    EXPECT_EQ(messages().size(), 1u);
    const Text path = pathIn("deep.v3d");
    ASSERT_TRUE(tree().writeFile(path, FORMAT_NATIVE, nullptr));
    // Reading the file back shows that the depth a paste allows is one the reader accepts as well;
    // otherwise the user could save a tree that no longer opens.
    EXPECT_TRUE(tree().reloadData(path, FORMAT_NATIVE));
    EXPECT_EQ(tree().records().size(), records + 4);
}

TEST_F(PopupCommandsTest, CopiedItemIsForgottenWhenItLeavesTheTree) {
    struct Case {
        const char* name;
        const char16_t* copied;
        // Takes the fixture as an argument because the cases are built before the tree of their
        // round is loaded, so the items must be looked up when the step runs.
        std::function<void(PopupCommandsTest&)> leave;
    };
    // The copied item can go by itself, with a folder above it, when such a folder is emptied, or
    // by being moved. A move within the tree counts as leaving, although the record lives on.
    const std::vector<Case> cases{
        {"deleted", u"b", [](PopupCommandsTest& t) { t.tree().DeleteData(t.item(u"b")); }},
        {"ancestor deleted", u"b", [](PopupCommandsTest& t) { t.tree().DeleteData(t.item(u"f")); }},
        {"folder emptied", u"g", [](PopupCommandsTest& t) { t.tree().deleteChildren(t.item(u"f")); }},
        {"moved", u"a", [](PopupCommandsTest& t) { t.tree().moveFirstUnder(t.item(u"a"), TreeItem::Root); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load(kFolderTree);
        runOn(item(c.copied), ID_POPUP_COPY_ITEM);
        c.leave(*this);
        // Taken after the item has left, so the comparison below shows the effect of the paste
        // alone.
        const std::string before = shape();
        const std::size_t records = tree().records().size();
        // The tree itself has to drop the copied item; a handle kept past this point would refer
        // to something no longer in its place.
        EXPECT_FALSE(tree().copiedItem());
        runOn(item(u"z"), ID_POPUP_PASTE_COPIED_ITEM);
        EXPECT_EQ(shape(), before);
        EXPECT_EQ(tree().records().size(), records);
    }
}

TEST_F(PopupCommandsTest, DeleteAsksOnceForAnItemAndTwiceForAFullFolder) {
    struct Case {
        const char16_t* title;
        std::vector<MessageResult> answers;
        std::size_t questions;
        std::string after;
    };
    // Yes then No on the full folder f gives two questions and an unchanged tree: the first Yes
    // alone deletes nothing. A No at the first question ends it there, and z, which has no
    // contents, goes after one Yes.
    const std::vector<Case> cases{
        {u"f", {MessageResult::Yes, MessageResult::No}, 2, "f[a,g[b]],z"},
        {u"f", {MessageResult::Yes, MessageResult::Yes}, 2, "z"},
        {u"f", {MessageResult::No}, 1, "f[a,g[b]],z"},
        {u"z", {MessageResult::Yes}, 1, "f[a,g[b]]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toUtf8(c.title));
        control.deleteItem(TreeItem::Root);
        tree().clearRecords();
        // Without this the first message would still be the question of the round before.
        platform.dialogsFake.messages.clear();
        load(kFolderTree);
        platform.dialogsFake.messageAnswers.assign(c.answers.begin(), c.answers.end());
        runOn(item(c.title), ID_POPUP_DELETE);
        EXPECT_EQ(messages().size(), c.questions);
        // The first question names the item by its title.
        EXPECT_EQ(messages()[0].text, u"Delete \"" + Text(c.title) + u"\" ?");
        EXPECT_EQ(shape(), c.after);
        // Busy must be off again after every outcome, also when the user says No.
        EXPECT_FALSE(host.busy());
    }
    // Emptying asks once and keeps the folder.
    load(kFolderTree);
    platform.dialogsFake.messages.clear();
    // One answer is enough although f is full: the second question belongs to deleting the folder,
    // not to emptying it.
    platform.dialogsFake.messageAnswers = {MessageResult::Yes};
    runOn(item(u"f"), ID_POPUP_EMPTY_FOLDER);
    EXPECT_EQ(messages().size(), 1u);
    EXPECT_EQ(shape(), "f,z");
    // An empty folder asks once.
    load({record(KIND_FOLDER, 50, -1, u"empty")});
    platform.dialogsFake.messages.clear();
    platform.dialogsFake.messageAnswers = {MessageResult::Yes};
    runOn(item(u"empty"), ID_POPUP_DELETE);
    EXPECT_EQ(messages().size(), 1u);
    EXPECT_FALSE(item(u"empty"));
}

TEST_F(PopupCommandsTest, ImportPutsEveryRecordUnderOneFolderWithUniqueIds) {
    load({record(KIND_PERMANENT, 1, -1, u"mine")});
    // The file's ids 101.. are those the counter gives out next, the new folder's included.
    const std::string bytes =
        test::dataFileBytes({record(KIND_FOLDER, 101, -1, u"t1"), record(KIND_PERMANENT, 102, 101, u"n1"),
                             record(KIND_PERMANENT, 103, 101, u"n2"), record(KIND_PERMANENT, 104, -1, u"t2"),
                             record(KIND_PERMANENT, 105, -1, u"t3")});
    const Text path = pathIn("import.v3d");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the import opens the file.
    std::ofstream(std::filesystem::path(path), std::ios::binary) << bytes;

    platform.dialogsFake.fileAnswers.push_back(FileDialogResult{path, 1, false});
    runOn(item(u"mine"), ID_POPUP_IMPORT);

    // The import makes one new folder after the selected item and puts the file's top-level
    // records, t1, t2 and t3, in it; n1 and n2 stay inside t1.
    EXPECT_EQ(shape(), "mine,Imported[t1[n1,n2],t2,t3]");
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, u"Imported 5 items.");
    EXPECT_EQ(control.selectedItem(), item(u"Imported"));
    // Seven is the user's own record, the new folder and the five imported ones. Had the ids of
    // the file been kept, the folder's new id would have met one of them.
    EXPECT_EQ(distinctIds().size(), 7u);
    const std::int32_t folderId = tree().entryOf(item(u"Imported"))->id;
    // The file has -1 as the parent of t3; on import that becomes the id of the new folder.
    EXPECT_EQ(tree().entryOf(item(u"t3"))->parentId, folderId);
    // The link to a parent has to follow the renumbering: n2 must name the id t1 has now, whatever
    // it was in the file.
    EXPECT_EQ(tree().entryOf(item(u"n2"))->parentId, tree().entryOf(item(u"t1"))->id);
    // The filter list: native first, the file must exist, owner the main window.
    ASSERT_EQ(platform.dialogsFake.fileRequests.size(), 1u);
    EXPECT_TRUE(platform.dialogsFake.fileRequests[0].fileMustExist);
    EXPECT_EQ(platform.dialogsFake.fileRequests[0].owner, frame.window);
}

// Someone else's items that start something ask first, show it by their icon, and are counted.
TEST_F(PopupCommandsTest, ImportedItemsThatStartSomethingAskFirstAndAreCounted) {
    // The user's item holds the same macro as Greeting C below, so the last check shows that
    // asking depends on an item having been imported, not on its data alone.
    load({record(KIND_PERMANENT, 1, -1, u"mine", u"<vriloMACRO>$SHELL<calc>$SHELL")});
    platform.systemFake.strings[IDS_IMPORTED_LAUNCHING] = u" %d start something.";
    const std::string bytes = test::dataFileBytes(
        {record(KIND_PERMANENT, 101, -1, u"Greeting A", u"<vriloMACRO>$PLUG-IN<..\\x.dll,>$PLUG-IN"),
         record(KIND_PERMANENT, 102, -1, u"Greeting B", u"Hello"),
         record(KIND_PERMANENT, 103, -1, u"Greeting C", u"<vriloMACRO>$SHELL<calc>$SHELL")});
    const Text path = pathIn("greetings.v3d");
    std::ofstream(std::filesystem::path(path), std::ios::binary) << bytes;

    platform.dialogsFake.fileAnswers.push_back(FileDialogResult{path, 1, false});
    runOn(item(u"mine"), ID_POPUP_IMPORT);

    ASSERT_EQ(messages().size(), 1u);
    // A and C are counted, B is plain text. The second sentence follows directly on the first in
    // the same message, hence the blank at its beginning.
    EXPECT_EQ(messages()[0].text, u"Imported 3 items. 2 start something.");
    EXPECT_EQ(tree().entryOf(item(u"Greeting A"))->icon, ICON_PLUGIN);
    EXPECT_TRUE(asksBeforeLaunch(*tree().entryOf(item(u"Greeting A"))));
    EXPECT_TRUE(asksBeforeLaunch(*tree().entryOf(item(u"Greeting C"))));
    EXPECT_FALSE(asksBeforeLaunch(*tree().entryOf(item(u"Greeting B"))));
    EXPECT_FALSE(asksBeforeLaunch(*tree().entryOf(item(u"mine")))) << "the user's own items are left as they are";
}

TEST_F(PopupCommandsTest, ImportOfAnUnreadableFileReportsNoneAndAddsNothing) {
    load({record(KIND_PERMANENT, 1, -1, u"mine")});
    platform.systemFake.strings[IDS_IMPORTED_COUNT] = u"Imported %d items.";
    platform.dialogsFake.fileAnswers.push_back(FileDialogResult{pathIn("missing.v3d"), 1, false});
    runOn(item(u"mine"), ID_POPUP_IMPORT);
    // No empty "Imported" folder may be left behind when the file can't be read.
    EXPECT_EQ(shape(), "mine");
    ASSERT_EQ(messages().size(), 1u);
    // The reason follows the count after a blank line, here as a number because the fake has no
    // text for it.
    EXPECT_EQ(messages()[0].text, u"Imported 0 items.\n\n#" + fromAscii(std::to_string(IDS_READ_CANNOT_OPEN)));
}

TEST_F(PopupCommandsTest, ExportWritesTheFolderWithoutOneTimeItemsNorClearedContents) {
    load({record(KIND_FOLDER, 1, -1, u"f"), record(KIND_PERMANENT, 2, 1, u"keep"), record(KIND_ONETIME, 3, 1, u"once"),
          record(KIND_FOLDER, 4, 1, u"cleared", {}, u"clearrec=1"), record(KIND_PERMANENT, 5, 4, u"gone"),
          record(KIND_PERMANENT, 6, -1, u"outside")});
    const Text path = pathIn("export.v3d");
    platform.dialogsFake.fileAnswers.push_back(FileDialogResult{path, 1, false});
    runOn(item(u"f"), ID_POPUP_EXPORT);
    // A successful export is silent; only a failure shows a message.
    EXPECT_TRUE(messages().empty());

    std::ifstream file(std::filesystem::path(path), std::ios::binary);
    // The extra parentheses around the first iterator are needed: without them the line would
    // declare a function instead of a string.
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const auto read = parseDataFile(bytes, [](std::string_view) { return Text(); });
    ASSERT_TRUE(read);
    std::vector<std::pair<Text, std::int32_t>> titles;
    for (const DataEntry& entry : *read) titles.push_back({entry.title, entry.parentId});
    // The records keep their ids, so "keep" and "cleared" still name 1 as their parent. The folder
    // marked clearrec=1 is written but its content "gone" is not; "once" is left out for its kind,
    // "outside" for lying beside f.
    EXPECT_EQ(titles, (std::vector<std::pair<Text, std::int32_t>>{{u"f", -1}, {u"keep", 1}, {u"cleared", 1}}));
}

TEST_F(PopupCommandsTest, ExportThatCannotWriteSaysSo) {
    load({record(KIND_PERMANENT, 1, -1, u"a")});
    // The folders in this path don't exist, so the file can't be created.
    platform.dialogsFake.fileAnswers.push_back(FileDialogResult{pathIn("no/such/folder/x.v3d"), 1, false});
    runOn(item(u"a"), ID_POPUP_EXPORT);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, u"#62207");
}

TEST_F(PopupCommandsTest, NewDataGoesAfterTheSelectionAndNewFolderOpensForRenaming) {
    load({record(KIND_PERMANENT, 1, -1, u"a"), record(KIND_PERMANENT, 2, -1, u"b")});
    host.editResult = record(KIND_PERMANENT, 0, 0, u"new", u"text");
    runOn(item(u"a"), ID_POPUP_NEW_DATA);
    EXPECT_EQ(host.editModes, std::vector<int>{EDIT_NEW});
    // The new item goes directly after the selected a, not to the end of the list.
    EXPECT_EQ(shape(), "a,new,b");
    EXPECT_EQ(control.selectedItem(), item(u"new"));

    runOn(item(u"new"), ID_POPUP_NEW_FOLDER);
    EXPECT_EQ(shape(), "a,new,New folder,b");
    // The renaming must start on the folder just made, so the host has to receive the handle of
    // that item.
    EXPECT_EQ(host.renamed, std::vector<TreeItem>{item(u"New folder")});
    EXPECT_EQ(control.selectedItem(), item(u"New folder"));
}

TEST_F(PopupCommandsTest, EditTakesTheDialogsFieldsUnlessTheItemWentMeanwhile) {
    load({record(KIND_ONETIME, 1, -1, u"a", u"old"), record(KIND_PERMANENT, 2, -1, u"b")});
    // The id 99 and the parent 7 are there to be ignored: taking them over would detach the item
    // from its place in the tree.
    host.editResult = record(KIND_PERMANENT, 99, 7, u"renamed", u"new");
    runOn(item(u"a"), ID_POPUP_EDIT);
    const DataEntry* edited = tree().entryOf(item(u"renamed"));
    ASSERT_TRUE(edited);
    EXPECT_EQ((std::pair{edited->id, edited->parentId}), (std::pair{1, -1}));  // ids stay
    EXPECT_EQ(edited->data, u"new");
    EXPECT_EQ(edited->kind, KIND_PERMANENT);

    // A stock-mode paste may take the item while the dialog is open.
    host.duringEdit = [this] { tree().DeleteData(item(u"b")); };
    // The fake deletes b first and then still answers as if the user had confirmed. The command
    // has to notice that its item is gone, and neither write to the old record nor add the item
    // again.
    runOn(item(u"b"), ID_POPUP_EDIT);
    EXPECT_EQ(shape(), "renamed");
}

TEST_F(PopupCommandsTest, GuardedCommandsDoNothingWhileBusy) {
    load({record(KIND_PERMANENT, 1, -1, u"a")});
    // Set directly, as if another command were still running.
    host.busy_ = true;
    // The commands count as handled even though they do nothing, so the result stays true.
    for (int command : {ID_POPUP_EDIT, ID_POPUP_DELETE, ID_POPUP_EMPTY_FOLDER, ID_POPUP_NEW_DATA,
                        ID_POPUP_RESELECT_ICONS, ID_POPUP_IMPORT, ID_POPUP_EXPORT, ID_POPUP_SETTINGS})
        EXPECT_TRUE(runOn(item(u"a"), command));
    EXPECT_TRUE(messages().empty());
    EXPECT_TRUE(platform.dialogsFake.fileRequests.empty());
    EXPECT_TRUE(host.editModes.empty());
    EXPECT_EQ(host.settings, 0);
    EXPECT_EQ(shape(), "a");
}

TEST_F(PopupCommandsTest, SweepsReachOneTimeItemsInsideFolders) {
    const std::vector<DataEntry> records{record(KIND_ONETIME, 1, -1, u"o1"), record(KIND_FOLDER, 2, -1, u"f"),
                                         record(KIND_ONETIME, 3, 2, u"o2"), record(KIND_PERMANENT, 4, 2, u"p")};
    load(records);
    // The selected p is neither of the one-time items: the sweep covers the whole tree, o1 at the
    // top and o2 inside f, whatever is selected.
    runOn(item(u"p"), ID_POPUP_ALL_PERMANENT);
    EXPECT_EQ(tree().entryOf(item(u"o1"))->kind, KIND_PERMANENT);
    EXPECT_EQ(tree().entryOf(item(u"o2"))->kind, KIND_PERMANENT);

    // Loaded anew because the first sweep left no one-time items to delete.
    load(records);
    runOn(item(u"p"), ID_POPUP_DELETE_ONETIME);
    EXPECT_EQ(shape(), "f[p]");
    EXPECT_EQ(tree().records().size(), 2u);
    // This deletion asks nothing, unlike deleting a single item.
    EXPECT_TRUE(messages().empty());
}

TEST_F(PopupCommandsTest, ReselectIconsGivesEveryItemTheIconOfItsData) {
    load({record(KIND_FOLDER, 1, -1, u"f"), record(KIND_PERMANENT, 2, 1, u"sel", u"<vrilo2MACRO>$SEL"),
          record(KIND_PERMANENT, 3, -1, u"plain", u"text")});
    // A wrong icon is set on purpose, so the test sees it taken away again and not merely left
    // unset.
    tree().entryOf(item(u"plain"))->icon = ICON_CLIPBOARD;
    platform.dialogsFake.messageAnswers = {MessageResult::Yes};
    runOn(item(u"f"), ID_POPUP_RESELECT_ICONS);
    EXPECT_EQ(tree().entryOf(item(u"sel"))->icon, ICON_SELECTION);
    // Plain text has no icon of its own, which is stored as -1. The item lies outside the selected
    // folder f, so the command reaches beyond the selection.
    EXPECT_EQ(tree().entryOf(item(u"plain"))->icon, -1);
}

TEST_F(PopupCommandsTest, KindAndIconCommandsChangeOnlyDataItems) {
    load({record(KIND_FOLDER, 1, -1, u"f"), record(KIND_PERMANENT, 2, 1, u"d")});
    runOn(item(u"d"), ID_POPUP_MAKE_ONETIME);
    EXPECT_EQ(tree().entryOf(item(u"d"))->kind, KIND_ONETIME);
    runOn(item(u"d"), ID_POPUP_ICON_KEYS);
    EXPECT_EQ(tree().entryOf(item(u"d"))->icon, ICON_KEYPRESS);
    // On a folder the command is accepted but changes nothing; turned into a data kind, the folder
    // would still have items under it.
    runOn(item(u"f"), ID_POPUP_MAKE_ONETIME);
    EXPECT_EQ(tree().entryOf(item(u"f"))->kind, KIND_FOLDER);
    EXPECT_FALSE(commands.run(ID_POPUP_FIND));  // the find dialog is the window's own
}

}  // namespace
}  // namespace v3::test
