// What the popup window hands to the core to keep: the title of an item renamed in place,
// the find dialog's query, which outlives the run in the state file, and what the user's
// keys, clicks, drags and typing do to the tree.
#include <gtest/gtest.h>

#include "base/ResourceIds.h"
#include "core/data/DataEntry.h"
#include "core/data/DataTreeFixture.h"
#include "core/features/Messages.h"
#include "core/popup/FakeCommandHost.h"
#include "../config/ConfigFolder.h"
#include "ResidentFixture.h"

namespace v3::test {
namespace {

class PopupControllerTest : public ResidentTest {
protected:
    PopupControllerTest() {
        folder.pointAt(platform);
        app.settings().readAllInitData(platform);
    }
    PopupController& controller() { return app.popup(); }
    CVrilo3Tree& tree() { return *app.data().tree(); }
    TreeItem item(TextView title) const { return itemWithTitle(*app.data().tree(), title); }
    std::string shape() const { return treeShape(control, control.rootItem()); }
    // F1 (open) [a, b], c, F2 (closed) [d], o (one-time)
    void loadFolders() {
        loadTree(tree(), {record(KIND_FOLDER | KIND_EXPANDED, 1, -1, u"F1"), record(KIND_PERMANENT, 2, 1, u"a"),
                          record(KIND_PERMANENT, 3, 1, u"b"), record(KIND_PERMANENT, 4, -1, u"c"),
                          record(KIND_FOLDER, 5, -1, u"F2"), record(KIND_PERMANENT, 6, 5, u"d"),
                          record(KIND_ONETIME, 7, -1, u"o")});
    }
    bool closeRequested() const {
        for (const auto& posted : platform.windowsFake.posted)
            if (posted.message == WM_TREE_CLOSE) return true;
        return false;
    }
    ConfigFolder folder;
};

TEST_F(PopupControllerTest, TheTreesNoticesKeepOpenFoldersAndTheSelectionInTheRecords) {
    loadFolders();
    auto changes = tree().changes().stamp();
    controller().folderOpened(item(u"F2"), true);
    EXPECT_TRUE(tree().entryOf(item(u"F2"))->kind & KIND_EXPANDED);
    EXPECT_NE(tree().changes().stamp(), changes);
    changes = tree().changes().stamp();
    controller().folderOpened(item(u"F2"), true);  // open already: nothing for the file
    EXPECT_EQ(tree().changes().stamp(), changes);
    controller().folderOpened(item(u"F1"), false);
    EXPECT_FALSE(tree().entryOf(item(u"F1"))->kind & KIND_EXPANDED);
    EXPECT_NE(tree().changes().stamp(), changes);

    controller().selectionMoved(item(u"c"));
    EXPECT_EQ(tree().counters().selectId, 4);
    controller().selectionMoved(nullptr);  // a selection that only goes
    EXPECT_EQ(tree().counters().selectId, 4);
}

TEST_F(PopupControllerTest, AClickMakesAOneTimeItemPermanentTogglesItsMarkAndMayChoose) {
    loadFolders();
    PopupClickResult click = controller().itemClicked(item(u"o"), true, false);
    EXPECT_EQ(tree().entryOf(item(u"o"))->kind, KIND_PERMANENT);
    EXPECT_EQ(control.selectedItem(), item(u"o"));
    EXPECT_FALSE(click.chooses);
    controller().itemClicked(item(u"c"), true, false);  // the icon of a permanent item: nothing
    EXPECT_EQ(tree().entryOf(item(u"c"))->kind, KIND_PERMANENT);

    // The tree view toggles a clicked box itself once the click is told.
    const auto clickBox = [&](TreeItem at) {
        controller().itemClicked(at, false, true);
        control.setCheck(at, !control.isChecked(at));
    };
    clickBox(item(u"a"));
    EXPECT_EQ(tree().markedItems(), std::vector<TreeItem>{item(u"a")});
    EXPECT_TRUE(control.isChecked(item(u"a")));
    clickBox(item(u"a"));
    EXPECT_TRUE(tree().markedItems().empty());
    EXPECT_FALSE(control.isChecked(item(u"a")));

    app.settings().treeviewPasteBySingleClick = true;
    click = controller().itemClicked(item(u"c"), false, false);
    EXPECT_TRUE(click.stopsTyping);
    EXPECT_TRUE(click.chooses);
    click = controller().itemClicked(item(u"F2"), false, false);  // a folder is never chosen
    EXPECT_TRUE(click.stopsTyping);
    EXPECT_FALSE(click.chooses);
    click = controller().itemClicked(item(u"c"), false, true);  // a box only marks
    EXPECT_FALSE(click.stopsTyping);
    EXPECT_FALSE(click.chooses);
    controller().beginDrag(item(u"b"));
    EXPECT_FALSE(controller().itemClicked(item(u"c"), false, false).chooses);  // nor while dragging
    controller().abandonDrag();
}

TEST_F(PopupControllerTest, KeysCommandsAndTheNextPopupWorkOnTheSessionsTree) {
    loadFolders();
    control.selectItem(item(u"b"));
    EXPECT_EQ(controller().keyDown(vk::kTab, {}), (PopupKeyResult{PopupKeyAction::None, true, false}));
    EXPECT_EQ(tree().markedItems(), std::vector<TreeItem>{item(u"b")});

    FakeCommandHost host;
    EXPECT_FALSE(controller().hasCopiedItem());
    EXPECT_TRUE(controller().runCommand(ID_POPUP_COPY_ITEM, host));
    EXPECT_TRUE(controller().hasCopiedItem());
    EXPECT_FALSE(controller().runCommand(ID_POPUP_FIND, host));  // the window's own
    EXPECT_EQ(controller().entryOf(item(u"b"))->title, u"b");
    EXPECT_EQ(controller().entryOf(nullptr), nullptr);

    // The next popup starts at the top, with the folders closed and no marks.
    app.settings().treeviewKeepFolders = false;
    controller().prepareTree(false, nullptr, [](TreeItem) { return false; });
    EXPECT_EQ(control.selectedItem(), item(u"F1"));
    EXPECT_FALSE(control.isExpanded(item(u"F1")));
    EXPECT_TRUE(tree().markedItems().empty());
}

TEST_F(PopupControllerTest, ADragMovesTheItemAndADropTooDeepMovesNothing) {
    loadFolders();
    controller().beginDrag(item(u"c"));
    const TreeDrag::Feedback over = controller().dragOver(item(u"a"), 0, 18, 2, 0);
    EXPECT_EQ(over.target, item(u"a"));
    EXPECT_EQ(over.place, DROP_BEFORE);
    EXPECT_TRUE(controller().drop());
    EXPECT_EQ(shape(), "F1[c,a,b],F2[d],o");
    EXPECT_TRUE(controller().drop());  // the drag is over: nothing more moves
    EXPECT_EQ(shape(), "F1[c,a,b],F2[d],o");

    controller().beginDrag(item(u"o"));
    controller().abandonDrag();
    EXPECT_EQ(controller().dragOver(item(u"a"), 0, 18, 2, 0).place, DROP_NONE);

    loadTree(tree(),
             test::deepestChain({record(KIND_FOLDER, 5001, -1, u"s"), record(KIND_PERMANENT, 5002, 5001, u"t")}));
    const std::size_t records = tree().records().size();
    controller().beginDrag(item(u"s"));
    controller().dragOver(item(u"deepest"), 0, 18, 2, 0);  // s beside "deepest": t inside 1,001 folders
    EXPECT_FALSE(controller().drop());
    EXPECT_EQ(tree().records().size(), records);
    EXPECT_TRUE(item(u"s"));
}

TEST_F(PopupControllerTest, FindAndTypingSelectOnTheSessionsTree) {
    loadFolders();
    platform.systemFake.strings[IDS_KEYWORD_SEPARATOR] = u"\u3000";
    EXPECT_EQ(controller().findQuery().separator, u'\u3000');
    app.settings().findKeywords = u"b";
    control.selectItem(item(u"F1"));
    controller().findNext(false);
    EXPECT_EQ(control.selectedItem(), item(u"b"));
    app.settings().findKeywords = u"nothing";
    controller().findNext(true);
    EXPECT_EQ(control.selectedItem(), item(u"b"));
    EXPECT_EQ(platform.soundFake.played, std::vector<Text>{u"*asterisk*"});

    platform.inputFake.typedCharacters = {{'C', u'c'}, {'F', u'f'}};
    EXPECT_FALSE(controller().typeToSelect('X').found);  // types nothing
    TypedSelection typed = controller().typeToSelect('C');
    EXPECT_TRUE(typed.found);
    EXPECT_EQ(control.selectedItem(), item(u"c"));
    EXPECT_FALSE(typed.finalizeAfterMs);  // nothing happens at the pause
    EXPECT_EQ(controller().typingFinished().chooses, false);

    app.settings().treeviewSelectByTypingAutoPaste = true;
    app.settings().treeviewSelectByTypingAutoExpand = true;
    platform.clockFake.tick += 1000;
    typed = controller().typeToSelect('C');
    EXPECT_EQ(typed.finalizeAfterMs, 350u);
    EXPECT_EQ(controller().typingFinished().item, item(u"c"));
    EXPECT_TRUE(controller().typingFinished().chooses);
    platform.clockFake.tick += 1000;
    controller().typeToSelect('F');  // F2, after the selection
    const TypingEnd end = controller().typingFinished();
    EXPECT_EQ(end.item, item(u"F2"));
    EXPECT_FALSE(end.chooses);
    EXPECT_TRUE(control.isExpanded(item(u"F2")));
    EXPECT_FALSE(closeRequested());  // the window chooses, not the controller
}

TEST_F(PopupControllerTest, ARenamedItemKeepsItsNewTitleAndAnEmptyNameChangesNothing) {
    CVrilo3Tree& tree = *app.data().tree();
    tree.appendRecord(DataEntry{KIND_PERMANENT, 0, 1, -1, 0, 0, u"old", u"data", u"", {}});
    tree.buildTree(-1, TreeItem::Root);
    const TreeItem item = control.childItem(TreeItem::Root);
    ASSERT_TRUE(item);
    const auto changes = tree.changes().stamp();

    controller().renameItem(item, u"");
    EXPECT_EQ(tree.entryOf(item)->title, u"old");
    EXPECT_EQ(tree.changes().stamp(), changes);

    controller().renameItem(item, u"new");
    EXPECT_EQ(tree.entryOf(item)->title, u"new");
    EXPECT_EQ(control.itemText(item), u"new");
    EXPECT_NE(tree.changes().stamp(), changes);       // saved at the popup's close
    controller().renameItem(TreeItem(), u"nothing");  // no item selected: nothing happens
}

TEST_F(PopupControllerTest, TheFindQueryIsTheNextStartsToo) {
    FindQuery query;
    query.target = FIND_TARGET_DATA;
    query.logic = FIND_LOGIC_OR;
    query.caseInsensitive = false;
    query.keywords = u"alpha beta";
    controller().rememberFindQuery(query);

    CInit next;
    next.readAllInitData(platform);
    EXPECT_EQ(next.findTarget, FIND_TARGET_DATA);
    EXPECT_EQ(next.findLogic, FIND_LOGIC_OR);
    EXPECT_FALSE(next.findCaseInsensitive);
    EXPECT_EQ(next.findKeywords, u"alpha beta");
}

}  // namespace
}  // namespace v3::test
