// The lazily filled tree view against the real control (under Wine): it answers as the
// in-memory tree does, while only the items a user can reach are in the control, and of a
// long list only a window of it.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "TestMain.h"
#include "platform/MemoryTree.h"
#include "support/LongListWalk.h"
#include "win32/Handles.h"
#include "win32/TreeView.h"
#include "win32/WideText.h"

namespace v3::win32 {
namespace {

// A top-level window with a tree view child; the control's notifications go to the
// wrapper, as the popup hands them on.
class TreeWindow {
public:
    TreeWindow() {
        static const ATOM windowClass = [] {
            INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_TREEVIEW_CLASSES};
            ::InitCommonControlsEx(&controls);
            WNDCLASSW description{};
            description.lpfnWndProc = &TreeWindow::procedure;
            description.hInstance = ::GetModuleHandleW(nullptr);
            description.lpszClassName = L"Vrilo3TreeViewTest";
            return ::RegisterClassW(&description);
        }();
        frame_.reset(::CreateWindowExW(0, MAKEINTATOM(windowClass), L"tree test", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40,
                                       40, 300, 400, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr));
        ::SetWindowLongPtrW(frame_.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&wrapper));
        tree_ = ::CreateWindowExW(0, WC_TREEVIEWW, L"", WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES, 0, 0,
                                  280, 360, frame_.get(), nullptr, ::GetModuleHandleW(nullptr), nullptr);
        wrapper.attach(tree_);
    }

    HWND tree() const { return tree_; }
    // A second control in the same window, as when the popup is rebuilt.
    HWND newTree() {
        ::DestroyWindow(tree_);
        tree_ = ::CreateWindowExW(0, WC_TREEVIEWW, L"", WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS, 0, 0, 280, 360,
                                  frame_.get(), nullptr, ::GetModuleHandleW(nullptr), nullptr);
        return tree_;
    }
    unsigned countInControl() const { return static_cast<unsigned>(TreeView_GetCount(tree_)); }
    // A key pressed in the control, as the user does it.
    void press(UINT key) const {
        ::SetFocus(tree_);
        ::SendMessageW(tree_, WM_KEYDOWN, key, 0);
        ::SendMessageW(tree_, WM_KEYUP, key, 0);
    }

    Win32TreeControl wrapper;

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_NOTIFY) {
            auto* wrapper = reinterpret_cast<Win32TreeControl*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
            if (wrapper)
                if (const auto answer = wrapper->onNotify(*reinterpret_cast<const NMHDR*>(lParam))) return *answer;
        }
        return ::DefWindowProcW(window, message, wParam, lParam);
    }

    WindowOwner frame_;
    HWND tree_ = nullptr;
};

// Every item in tree order, with what a user would see of it.
std::string describe(const TreeControl& tree) {
    std::string out;
    std::vector<std::pair<TreeItem, int>> pending;
    for (TreeItem at = tree.rootItem(); at; at = tree.nextSiblingItem(at)) pending.emplace_back(at, 0);
    std::vector<std::pair<TreeItem, int>> ordered;
    // Depth first in order without recursion.
    std::vector<std::pair<TreeItem, int>> stack(pending.rbegin(), pending.rend());
    while (!stack.empty()) {
        const auto [item, level] = stack.back();
        stack.pop_back();
        out += std::string(static_cast<std::size_t>(level) * 2, ' ') + toUtf8(tree.itemText(item));
        if (tree.isExpanded(item)) out += " +";
        if (tree.isChecked(item)) out += " [x]";
        if (tree.selectedItem() == item) out += " <";
        out += "\n";
        std::vector<std::pair<TreeItem, int>> children;
        for (TreeItem child = tree.childItem(item); child; child = tree.nextSiblingItem(child))
            children.emplace_back(child, level + 1);
        stack.insert(stack.end(), children.rbegin(), children.rend());
    }
    out += "visible:";
    for (TreeItem at = tree.rootItem(); at; at = tree.nextVisibleItem(at)) out += " " + toUtf8(tree.itemText(at));
    return out;
}

// The labels of the control's own children of `parent` (TVI_ROOT for the top level).
std::vector<std::wstring> controlChildren(HWND tree, HTREEITEM parent) {
    std::vector<std::wstring> labels;
    HTREEITEM child = parent == TVI_ROOT ? TreeView_GetRoot(tree) : TreeView_GetChild(tree, parent);
    for (; child; child = TreeView_GetNextSibling(tree, child)) {
        wchar_t text[64] = {};
        TVITEMW item{};
        item.mask = TVIF_TEXT;
        item.hItem = child;
        item.pszText = text;
        item.cchTextMax = 64;
        TreeView_GetItem(tree, &item);
        labels.emplace_back(text);
    }
    return labels;
}

TreeItem add(TreeControl& tree, TreeItem parent, TreeItem after, const std::string& label) {
    return tree.insertItem(parent, after, fromUtf8(label), 0, 1, nullptr);
}

V3_TEST(treeViewFillsAFolderWhenItIsFirstOpened) {
    TreeWindow window;
    Win32TreeControl& tree = window.wrapper;
    const TreeItem big = add(tree, TreeItem::Root, TreeItem::Last, "big");
    for (int i = 0; i < 500; ++i) add(tree, big, TreeItem::Last, "item " + std::to_string(i));
    const TreeItem small = add(tree, TreeItem::Root, TreeItem::Last, "small");
    add(tree, small, TreeItem::Last, "one");
    // Only the top level is in the control; the folders still show their buttons.
    CHECK(window.countInControl() == 2);
    TVITEMW folder{};
    folder.mask = TVIF_CHILDREN;
    folder.hItem = tree.handleOf(big);
    REQUIRE(TreeView_GetItem(window.tree(), &folder));
    CHECK(folder.cChildren == 1);
    CHECK(tree.handleOf(tree.childItem(big)) == nullptr);
    // Walks see every item all the same.
    int count = 0;
    for (TreeItem at = tree.childItem(big); at; at = tree.nextSiblingItem(at)) ++count;
    CHECK(count == 500);

    // The user opens the big folder with the right arrow: its items come in, in order.
    REQUIRE(tree.selectItem(big));
    window.press(VK_RIGHT);
    CHECK(tree.isExpanded(big));
    const auto labels = controlChildren(window.tree(), tree.handleOf(big));
    REQUIRE(labels.size() == 500);
    CHECK(labels.front() == L"item 0" && labels[1] == L"item 1" && labels.back() == L"item 499");
    CHECK(window.countInControl() == 502);
    // A click on a row the control shows maps back to the item.
    const TreeItem third = tree.nextSiblingItem(tree.nextSiblingItem(tree.childItem(big)));
    CHECK(tree.itemOf(tree.handleOf(third)) == third);
    CHECK(tree.itemText(third) == u"item 2");

    // Closing and opening again puts nothing in twice; a new child of an open folder
    // goes straight into the control at its place.
    window.press(VK_LEFT);
    CHECK(!tree.isExpanded(big));
    CHECK(tree.expand(big, true));
    add(tree, big, TreeItem::First, "new first");
    CHECK(controlChildren(window.tree(), tree.handleOf(big)).front() == L"new first");
    CHECK(window.countInControl() == 503);
}

V3_TEST(treeViewAnswersAsTheMemoryTree) {
    TreeWindow window;
    MemoryTree memory;
    std::vector<TreeControl*> both{&memory, &window.wrapper};
    // The same calls on both trees: items built inside closed folders, a deep selection,
    // collapses that take the selection up, checks, insertions after an item, deletions.
    std::vector<std::vector<TreeItem>> items(both.size());
    for (std::size_t t = 0; t < both.size(); ++t) {
        TreeControl& tree = *both[t];
        auto& it = items[t];
        it.push_back(add(tree, TreeItem::Root, TreeItem::Last, "a"));     // 0
        it.push_back(add(tree, it[0], TreeItem::Last, "a1"));             // 1
        it.push_back(add(tree, it[1], TreeItem::Last, "a1x"));            // 2
        it.push_back(add(tree, it[1], TreeItem::First, "a1w"));           // 3
        it.push_back(add(tree, TreeItem::Root, TreeItem::Last, "b"));     // 4
        it.push_back(add(tree, it[4], TreeItem::Last, "b1"));             // 5
        it.push_back(add(tree, it[4], it[5], "b2"));                      // 6
        it.push_back(add(tree, TreeItem::Root, TreeItem::First, "top"));  // 7
        tree.expand(it[4], true);
        it.push_back(add(tree, it[4], it[5], "b1.5"));  // 8
        tree.selectItem(it[2]);
        tree.setCheck(it[6], true);
        tree.setCheck(it[3], true);
    }
    CHECK(describe(memory) == describe(window.wrapper));
    for (std::size_t t = 0; t < both.size(); ++t) both[t]->expand(items[t][1], false);
    CHECK(describe(memory) == describe(window.wrapper));
    CHECK(window.wrapper.selectedItem() == items[1][1]);
    for (std::size_t t = 0; t < both.size(); ++t) {
        both[t]->deleteItem(items[t][5]);
        both[t]->ensureVisible(items[t][3]);
        both[t]->selectItem(items[t][6]);
        both[t]->deleteItem(items[t][0]);
    }
    CHECK(describe(memory) == describe(window.wrapper));

    // A rebuilt popup's new control shows the same.
    const std::string before = describe(window.wrapper);
    window.wrapper.attach(window.newTree());
    CHECK(describe(window.wrapper) == before);
    CHECK(window.wrapper.handleOf(window.wrapper.selectedItem()) == TreeView_GetSelection(window.tree()));

    // Emptying everything leaves an empty control that fills again.
    CHECK(window.wrapper.deleteItem(TreeItem::Root));
    CHECK(window.countInControl() == 0);
    CHECK(!window.wrapper.selectedItem());
    add(window.wrapper, TreeItem::Root, TreeItem::Last, "again");
    CHECK(controlChildren(window.tree(), TVI_ROOT) == std::vector<std::wstring>{L"again"});
}

// The rows a user can reach, in order.
std::vector<TreeItem> rowsOf(const TreeControl& tree) {
    std::vector<TreeItem> rows;
    for (TreeItem at = tree.rootItem(); at; at = tree.nextVisibleItem(at)) rows.push_back(at);
    return rows;
}

UINT virtualKeyOf(RowKey key) {
    switch (key) {
    case RowKey::Down:
        return VK_DOWN;
    case RowKey::Up:
        return VK_UP;
    case RowKey::Home:
        return VK_HOME;
    case RowKey::End:
        return VK_END;
    case RowKey::PageDown:
        return VK_NEXT;
    case RowKey::PageUp:
        return VK_PRIOR;
    case RowKey::Sideways:
        return VK_RIGHT;
    }
    return 0;
}

SCROLLINFO verticalBar(HWND tree) {
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    ::GetScrollInfo(tree, SB_VERT, &info);
    return info;
}

V3_TEST(treeViewHoldsAWindowOfALongListAndEveryKeyReachesTheWholeList) {
    TreeWindow window;
    Win32TreeControl& tree = window.wrapper;
    // The same calls on both; the memory tree is moved by hand where a key moves the control.
    MemoryTree memory;
    std::vector<TreeControl*> both{&memory, &tree};
    constexpr std::size_t kItems = 5000;
    std::vector<std::vector<TreeItem>> items(both.size());
    for (std::size_t t = 0; t < both.size(); ++t) {
        // With drawing stopped, as a file is read: the control is filled once at the end.
        TreeUpdateLock lock(*both[t]);
        for (std::size_t i = 0; i < kItems; ++i)
            items[t].push_back(add(*both[t], TreeItem::Root, TreeItem::Last, "item " + std::to_string(i)));
        for (int i = 0; i < 3; ++i) add(*both[t], items[t][10], TreeItem::Last, "child " + std::to_string(i));
    }
    CHECK(tree.holdsAWindow());
    CHECK(tree.itemsInControl() < 200);
    const std::size_t page = TreeView_GetVisibleCount(window.tree());
    REQUIRE(page > 2 && page < 100);

    // The key's row in the memory tree is selected there; the control must show the same:
    // the selection in view and in the control, the scroll bar over the whole list.
    int step = 0;
    const auto expectRow = [&](std::size_t row) {
        ++step;
        const std::vector<TreeItem> rows = rowsOf(memory);
        CHECK(row < rows.size());
        if (row >= rows.size()) return;
        memory.selectItem(rows[row]);
        const SCROLLINFO bar = verticalBar(window.tree());
        const auto top = static_cast<std::size_t>(bar.nPos);
        CHECK(bar.nMin == 0 && bar.nMax + 1 == static_cast<int>(rows.size()) && bar.nPage == page);
        CHECK(row >= top && row < top + page);
        CHECK(tree.itemText(tree.firstVisibleItem()) == memory.itemText(rows[top]));
        CHECK(tree.handleOf(tree.selectedItem()) == TreeView_GetSelection(window.tree()));
        CHECK(tree.itemsInControl() < 200);
        if (describe(memory) != describe(tree)) {
            const std::string a = describe(memory), b = describe(tree);
            std::size_t at = 0;
            while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
            std::printf("  step %d: the trees differ at %zu: [%s] [%s]\n", step, at,
                        a.substr(at > 40 ? at - 40 : 0, 80).c_str(), b.substr(at > 40 ? at - 40 : 0, 80).c_str());
        }
        CHECK(describe(memory) == describe(tree));
    };
    for (std::size_t t = 0; t < both.size(); ++t) both[t]->selectItem(items[t][0]);
    expectRow(0);
    // The walk the portable window of rows takes too (platform/row_window_test.cpp).
    for (const test::LongListStep& step : test::kLongListWalk) {
        window.press(virtualKeyOf(step.key));
        expectRow(step.row(page, rowsOf(memory).size()));
    }

    // A folder opened and closed by the keys; its rows come and go in the whole list.
    for (std::size_t t = 0; t < both.size(); ++t) both[t]->selectItem(items[t][10]);
    window.press(VK_RIGHT);
    memory.expand(items[0][10], true);
    expectRow(10);
    CHECK(tree.isExpanded(items[1][10]));
    window.press(VK_DOWN);
    expectRow(11);
    CHECK(tree.itemText(tree.selectedItem()) == u"child 0");
    window.press(VK_LEFT);  // to the folder, then closed
    expectRow(10);
    window.press(VK_LEFT);
    memory.expand(items[0][10], false);
    expectRow(10);

    // Find and typing select by a call: the item comes into the window and into view.
    for (std::size_t t = 0; t < both.size(); ++t) both[t]->selectItem(items[t][3000]);
    expectRow(3000);

    // The scroll bar scrolls the whole list; the selection stays where it was.
    ::SendMessageW(window.tree(), WM_VSCROLL, SB_BOTTOM, 0);
    CHECK(verticalBar(window.tree()).nPos == static_cast<int>(kItems - page));
    CHECK(tree.itemText(tree.firstVisibleItem()) == u"item " + fromUtf8(std::to_string(kItems - page)));
    ::SendMessageW(window.tree(), WM_VSCROLL, SB_LINEUP, 0);
    CHECK(verticalBar(window.tree()).nPos == static_cast<int>(kItems - page - 1));
    CHECK(tree.itemText(tree.selectedItem()) == u"item 3000");

    // A box ticked in the control (as a click does) stays ticked when the window moves away and back.
    for (TreeControl* each : both) each->enableCheckBoxes();
    ::SendMessageW(window.tree(), WM_VSCROLL, SB_TOP, 0);
    REQUIRE(tree.handleOf(items[1][2]));
    TreeView_SetCheckState(window.tree(), tree.handleOf(items[1][2]), TRUE);
    memory.setCheck(items[0][2], true);
    ::SendMessageW(window.tree(), WM_VSCROLL, SB_BOTTOM, 0);
    CHECK(!tree.handleOf(items[1][2]));
    ::SendMessageW(window.tree(), WM_VSCROLL, SB_TOP, 0);
    CHECK(tree.isChecked(items[1][2]));

    // Few rows again: the control holds them all, as before.
    for (std::size_t t = 0; t < both.size(); ++t) {
        TreeUpdateLock lock(*both[t]);
        for (std::size_t i = 400; i < kItems; ++i) both[t]->deleteItem(items[t][i]);
    }
    CHECK(!tree.holdsAWindow());
    CHECK(tree.itemsInControl() == 400);
    CHECK(describe(memory) == describe(tree));
}

}  // namespace
}  // namespace v3::win32
