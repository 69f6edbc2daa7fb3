// The window of rows a tree view's control holds of a long list, without a control: which
// rows it holds, where the view goes on each key and scroll request, and that every row is
// reached.
#include "platform/RowWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/LongListWalk.h"

namespace v3::test {
namespace {

TreeItem add(MemoryTree& tree, TreeItem parent, const std::string& label) {
    return tree.insertItem(parent, TreeItem::Last, Text(label.begin(), label.end()), 0, 1, nullptr);
}

// The rows of `tree` as its own visible walk gives them.
std::vector<TreeItem> rowsOf(const MemoryTree& tree) {
    std::vector<TreeItem> rows;
    for (TreeItem at = tree.rootItem(); at; at = tree.nextVisibleItem(at)) rows.push_back(at);
    return rows;
}

// The view over the window as the Win32 tree view keeps it: a scroll that leaves the window
// makes it anew, and a selected row is scrolled into view.
class View {
public:
    View(MemoryTree& items, std::size_t page) : items_(items), window_(items), page_(page) { window_.makeAround(page); }

    RowWindow& window() { return window_; }
    void scrollTo(std::size_t top) {
        if (!window_.scrollTo(top, page_)) window_.makeAround(page_);
    }
    void select(TreeItem row) {
        items_.selectItem(row);
        if (const auto top = window_.topShowing(window_.indexOf(row), page_)) scrollTo(*top);
    }
    // False where the key is left to the control.
    bool press(RowKey key) {
        const std::optional<RowMove> move = window_.move(key, items_.selectedItem(), page_);
        if (!move) return false;
        if (move->scrollFirst) scrollTo(*move->scrollFirst);
        if (move->select) select(move->select);
        return !move->controlGoesOn;
    }
    // The rows changed in memory: the window is made again around the view.
    void rowsChanged() {
        window_.rows().changed();
        window_.makeAround(page_);
    }

    // What the control would hold and show agrees with the rows: the window is a run of
    // consecutive rows that holds the whole view and no more than a page or the margin on
    // each side of it, with the folders of its first row above it; the selection is in view.
    void expectConsistent(const char* when) {
        const std::vector<TreeItem> rows = rowsOf(items_);
        ASSERT_EQ(window_.rows().count(), rows.size()) << when;
        const std::vector<TreeItem>& held = window_.heldRows();
        ASSERT_FALSE(held.empty()) << when;
        const std::size_t first = window_.indexOf(held.front());
        ASSERT_LT(first, rows.size()) << when;
        for (std::size_t i = 0; i < held.size(); ++i) ASSERT_EQ(held[i], rows[first + i]) << when << " row " << i;
        const std::size_t top = window_.top();
        const std::size_t margin = std::max(page_, RowWindow::kMinimumMargin);
        EXPECT_LE(first, top) << when;
        EXPECT_GE(first + held.size(), std::min(rows.size(), top + page_)) << when;
        EXPECT_LE(held.size(), page_ + 2 * margin) << when;
        EXPECT_LE(top + page_, std::max(rows.size(), page_)) << when;
        std::vector<TreeItem> folders;
        for (TreeItem up = items_.parentItem(held.front()); up; up = items_.parentItem(up))
            folders.insert(folders.begin(), up);
        EXPECT_EQ(window_.foldersAboveHeldRows(), folders) << when;
        if (const TreeItem selected = items_.selectedItem()) {
            const std::size_t at = window_.indexOf(selected);
            EXPECT_TRUE(at >= top && at < top + page_) << when << ": row " << at << ", top " << top;
        }
    }

private:
    MemoryTree& items_;
    RowWindow window_;
    std::size_t page_;
};

class RowWindowTest : public ::testing::Test {
protected:
    static constexpr std::size_t kItems = 5000;
    RowWindowTest() {
        for (std::size_t i = 0; i < kItems; ++i)
            items.push_back(add(tree, TreeItem::Root, "item " + std::to_string(i)));
        for (int i = 0; i < 3; ++i) add(tree, items[10], "child " + std::to_string(i));
    }
    std::size_t selectedRow(View& view) { return view.window().indexOf(tree.selectedItem()); }

    MemoryTree tree;
    std::vector<TreeItem> items;
};

TEST_F(RowWindowTest, EveryKeyAndCallReachesTheWholeListWithAWindowAroundTheView) {
    for (const std::size_t page : {std::size_t{1}, std::size_t{7}, std::size_t{20}, std::size_t{40}}) {
        SCOPED_TRACE("page " + std::to_string(page));
        tree.expand(items[10], false);
        View view(tree, page);
        view.select(items[0]);
        view.expectConsistent("at the start");
        for (const LongListStep& step : kLongListWalk) {
            EXPECT_TRUE(view.press(step.key));
            EXPECT_EQ(selectedRow(view), step.row(page, kItems));
            view.expectConsistent("after a key");
        }

        // The folder opened by the control (the key is left to it): its rows come into the list.
        view.select(items[10]);
        EXPECT_FALSE(view.press(RowKey::Sideways));
        tree.expand(items[10], true);
        view.rowsChanged();
        EXPECT_TRUE(view.press(RowKey::Down));
        EXPECT_EQ(tree.itemText(tree.selectedItem()), u"child 0");
        view.expectConsistent("inside the open folder");

        // Down from the last row and End reach the very end; Up from a folder's first child
        // goes to the folder.
        EXPECT_TRUE(view.press(RowKey::End));
        EXPECT_EQ(selectedRow(view), kItems + 2);
        EXPECT_TRUE(view.press(RowKey::Down));
        EXPECT_EQ(selectedRow(view), kItems + 2);
        view.select(tree.childItem(items[10]));
        EXPECT_TRUE(view.press(RowKey::Up));
        EXPECT_EQ(tree.selectedItem(), items[10]);

        // Find and typing select by a call: the row comes into the window and into view.
        view.select(items[3000]);
        EXPECT_EQ(selectedRow(view), 3003u);
        view.expectConsistent("after a call");
    }
}

TEST_F(RowWindowTest, AWindowStartingInsideAFolderHoldsTheFoldersAboveIt) {
    const TreeItem inner = add(tree, items[20], "inner");
    for (int i = 0; i < 200; ++i) add(tree, inner, "deep " + std::to_string(i));
    tree.expand(items[20], true);
    tree.expand(inner, true);
    View view(tree, 10);
    view.scrollTo(150);  // the view's margin starts among the deep rows
    view.expectConsistent("inside");
    EXPECT_EQ(view.window().foldersAboveHeldRows(), (std::vector<TreeItem>{items[20], inner}));
}

TEST_F(RowWindowTest, TheScrollBarScrollsTheWholeListAndStaysInsideIt) {
    constexpr std::size_t page = 20;
    View view(tree, page);
    RowWindow& window = view.window();
    struct Case {
        ScrollRequest request;
        long long thumb;
        std::size_t top;
    };
    const Case cases[] = {
        {ScrollRequest::Bottom, 0, kItems - page},
        {ScrollRequest::LineDown, 0, kItems - page},
        {ScrollRequest::LineUp, 0, kItems - page - 1},
        {ScrollRequest::PageUp, 0, kItems - 2 * page - 1},
        {ScrollRequest::Thumb, 2500, 2500},
        {ScrollRequest::PageDown, 0, 2500 + page},
        {ScrollRequest::Top, 0, 0},
        {ScrollRequest::LineUp, 0, 0},
        {ScrollRequest::Thumb, -5, 0},
        {ScrollRequest::PageUp, 0, 0},
    };
    for (const Case& c : cases) {
        view.scrollTo(window.scrollTarget(c.request, page, c.thumb));
        EXPECT_EQ(window.top(), c.top) << static_cast<int>(c.request);
        view.expectConsistent("after a scroll");
    }
    // Within the window nothing is made anew; past it, the window must move.
    EXPECT_TRUE(window.scrollTo(1, page));
    EXPECT_FALSE(window.scrollTo(1000, page));
    window.makeAround(page);
    EXPECT_FALSE(window.viewPassesWindow(page));
    EXPECT_TRUE(window.viewPassesWindow(page * 4));  // the view grew past the margin below
}

TEST(RowWindow, AWindowOnlyPastTheLimitAndBackOnlyWellBelowIt) {
    struct Case {
        std::size_t rows;
        bool holdingOne;
        bool wanted;
    };
    const std::size_t limit = RowWindow::kMaxRowsInControl;
    for (const Case& c : {Case{limit, false, false}, Case{limit + 1, false, true}, Case{limit / 2 + 1, true, true},
                          Case{limit / 2, true, false}, Case{0, true, false}})
        EXPECT_EQ(RowWindow::wanted(c.rows, c.holdingOne), c.wanted) << c.rows << " " << c.holdingOne;
}

TEST(RowWindow, AnEmptyListMovesNothing) {
    MemoryTree tree;
    RowWindow window(tree);
    window.makeAround(10);
    EXPECT_TRUE(window.heldRows().empty());
    for (const RowKey key : {RowKey::Down, RowKey::End, RowKey::PageDown, RowKey::Sideways})
        EXPECT_FALSE(window.move(key, nullptr, 10));
}

TEST(TreeRows, OpeningAFolderCountsItsOpenRowsUpToTheLimit) {
    MemoryTree tree;
    const TreeItem folder = add(tree, TreeItem::Root, "folder");
    const TreeItem open = add(tree, folder, "open");
    const TreeItem closed = add(tree, folder, "closed");
    for (int i = 0; i < 5; ++i) add(tree, open, "shown");
    for (int i = 0; i < 5; ++i) add(tree, closed, "hidden");
    tree.expand(open, true);
    const TreeRows rows(tree);
    EXPECT_EQ(rows.rowsOpening(folder, 100), 7u);
    EXPECT_EQ(rows.rowsOpening(folder, 3), 4u);      // one past the limit, and no further
    EXPECT_FALSE(rows.isRow(tree.childItem(open)));  // its folder is closed
    EXPECT_EQ(rows.count(), 1u);
    EXPECT_EQ(rows.last(), folder);
}

}  // namespace
}  // namespace v3::test
