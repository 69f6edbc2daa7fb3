// What the popup window hands to the core to keep: the title of an item renamed in place and
// the find dialog's query, which outlives the run in the state file.
#include <gtest/gtest.h>

#include "core/data/DataEntry.h"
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
    ConfigFolder folder;
};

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
