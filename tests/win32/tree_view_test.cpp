// The lazily filled tree view against the real control (under Wine): it answers as the
// in-memory tree does, while only the items a user can reach are in the control.
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "TestMain.h"
#include "platform/MemoryTree.h"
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
        tree_ = ::CreateWindowExW(0, WC_TREEVIEWW, L"", WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES, 0, 0, 280,
                                  360, frame_.get(), nullptr, ::GetModuleHandleW(nullptr), nullptr);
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
    for (int i = 0; i < 2000; ++i) add(tree, big, TreeItem::Last, "item " + std::to_string(i));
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
    CHECK(count == 2000);

    // The user opens the big folder with the right arrow: its items come in, in order.
    REQUIRE(tree.selectItem(big));
    window.press(VK_RIGHT);
    CHECK(tree.isExpanded(big));
    const auto labels = controlChildren(window.tree(), tree.handleOf(big));
    REQUIRE(labels.size() == 2000);
    CHECK(labels.front() == L"item 0" && labels[1] == L"item 1" && labels.back() == L"item 1999");
    CHECK(window.countInControl() == 2002);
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
    CHECK(window.countInControl() == 2003);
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
        it.push_back(add(tree, TreeItem::Root, TreeItem::Last, "a"));          // 0
        it.push_back(add(tree, it[0], TreeItem::Last, "a1"));                  // 1
        it.push_back(add(tree, it[1], TreeItem::Last, "a1x"));                 // 2
        it.push_back(add(tree, it[1], TreeItem::First, "a1w"));                // 3
        it.push_back(add(tree, TreeItem::Root, TreeItem::Last, "b"));          // 4
        it.push_back(add(tree, it[4], TreeItem::Last, "b1"));                  // 5
        it.push_back(add(tree, it[4], it[5], "b2"));                           // 6
        it.push_back(add(tree, TreeItem::Root, TreeItem::First, "top"));       // 7
        tree.expand(it[4], true);
        it.push_back(add(tree, it[4], it[5], "b1.5"));                         // 8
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

}  // namespace
}  // namespace v3::win32
