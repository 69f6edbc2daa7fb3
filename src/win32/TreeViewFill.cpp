// Which items are in the control: the top level, the children of folders opened once,
// and the path to an item that is selected or made visible.
#include <vector>

#include "win32/TreeView.h"
#include "win32/WideText.h"

namespace v3::win32 {

void Win32TreeControl::attach(HWND tree) {
    forgetAll();
    tree_ = tree;
    images_.reset();
    locked_ = false;
    if (!tree_) return;
    fill(TreeItem::Root);
    if (const TreeItem selected = items_.selectedItem()) selectItem(selected);
}

TreeItem Win32TreeControl::itemOf(HTREEITEM handle) const {
    auto found = itemsOfHandles_.find(handle);
    return found == itemsOfHandles_.end() ? TreeItem() : TreeItem(found->second);
}

HTREEITEM Win32TreeControl::handleOf(TreeItem item) const {
    if (item == TreeItem::Root) return TVI_ROOT;
    auto found = handles_.find(item.value());
    return found == handles_.end() ? nullptr : found->second;
}

bool Win32TreeControl::isFilled(TreeItem item) const {
    return tree_ && filled_.count(item.value()) != 0;
}

HTREEITEM Win32TreeControl::insertIntoControl(HTREEITEM parent, HTREEITEM insertAfter, TreeItem item) {
    std::wstring label = toWide(items_.itemText(item));
    int image = 0;
    int selectedImage = 0;
    items_.itemImages(item, image, selectedImage);
    TVINSERTSTRUCTW insert{};
    insert.hParent = parent;
    insert.hInsertAfter = insertAfter;
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM | TVIF_CHILDREN;
    insert.item.pszText = label.data();
    insert.item.iImage = image;
    insert.item.iSelectedImage = selectedImage;
    insert.item.lParam = static_cast<LPARAM>(item.value());
    // The control asks whether there are children, so a folder shows its button before
    // its items are inserted and loses it with its last one.
    insert.item.cChildren = I_CHILDRENCALLBACK;
    if (items_.isChecked(item) || items_.checkBoxesEnabled()) {
        insert.item.mask |= TVIF_STATE;
        insert.item.stateMask = TVIS_STATEIMAGEMASK;
        insert.item.state = checkBoxState(items_.isChecked(item));
    }
    const HTREEITEM handle = TreeView_InsertItem(tree_, &insert);
    if (!handle) return nullptr;
    handles_.emplace(item.value(), handle);
    itemsOfHandles_.emplace(handle, item.value());
    return handle;
}

void Win32TreeControl::fill(TreeItem folder) {
    const HTREEITEM folderHandle = handleOf(folder);
    if (!tree_ || !folderHandle || !filled_.insert(folder.value()).second) return;
    const bool stopDrawing = !locked_;
    if (stopDrawing) ::SendMessageW(tree_, WM_SETREDRAW, FALSE, 0);

    // Folders are filled without recursion; each one's children go in last to first at
    // the first place, which costs the control no walk along the siblings. Expanded
    // folders inside are filled too and opened once their items are in.
    std::vector<TreeItem> pending{folder};
    std::vector<HTREEITEM> opened;
    std::vector<TreeItem> children;
    while (!pending.empty()) {
        const TreeItem parent = pending.back();
        pending.pop_back();
        filled_.insert(parent.value());
        const HTREEITEM parentHandle = handleOf(parent);
        children.clear();
        for (TreeItem child = items_.childItem(parent); child; child = items_.nextSiblingItem(child))
            children.push_back(child);
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            const HTREEITEM handle = insertIntoControl(parentHandle, TVI_FIRST, *child);
            if (!handle || !items_.isExpanded(*child)) continue;
            pending.push_back(*child);
            opened.push_back(handle);
        }
    }
    for (const HTREEITEM handle : opened) TreeView_Expand(tree_, handle, TVE_EXPAND);

    if (stopDrawing) {
        ::SendMessageW(tree_, WM_SETREDRAW, TRUE, 0);
        ::InvalidateRect(tree_, nullptr, TRUE);
    }
}

bool Win32TreeControl::bringIn(TreeItem item) {
    if (!items_.isValid(item)) return false;
    std::vector<TreeItem> path;
    for (TreeItem parent = items_.parentItem(item); parent; parent = items_.parentItem(parent)) path.push_back(parent);
    for (auto parent = path.rbegin(); parent != path.rend(); ++parent) fill(*parent);
    return true;
}

void Win32TreeControl::forget(TreeItem item) {
    std::vector<TreeItem> pending{item};
    while (!pending.empty()) {
        const TreeItem at = pending.back();
        pending.pop_back();
        auto found = handles_.find(at.value());
        if (found == handles_.end()) continue;
        itemsOfHandles_.erase(found->second);
        handles_.erase(found);
        if (filled_.erase(at.value()) == 0) continue;
        for (TreeItem child = items_.childItem(at); child; child = items_.nextSiblingItem(child))
            pending.push_back(child);
    }
}

void Win32TreeControl::forgetAll() {
    handles_.clear();
    itemsOfHandles_.clear();
    filled_.clear();
}

std::optional<LRESULT> Win32TreeControl::onNotify(const NMHDR& header) {
    if (header.hwndFrom != tree_) return std::nullopt;
    switch (header.code) {
    case TVN_GETDISPINFOW: {
        auto& info = const_cast<NMTVDISPINFOW&>(reinterpret_cast<const NMTVDISPINFOW&>(header));
        // By the item's parameter: the control may ask while the item is being inserted.
        if (info.item.mask & TVIF_CHILDREN)
            info.item.cChildren = items_.itemHasChildren(TreeItem(static_cast<std::uintptr_t>(info.item.lParam))) ? 1 : 0;
        return 0;
    }
    case TVN_ITEMEXPANDINGW: {
        const auto& change = reinterpret_cast<const NMTREEVIEWW&>(header);
        if (change.action & TVE_EXPAND) fill(itemOf(change.itemNew.hItem));
        return FALSE;  // let it expand
    }
    case TVN_ITEMEXPANDEDW: {
        // The user opened or closed a folder: the in-memory flag follows, so that a new
        // control window shows it the same way.
        const auto& change = reinterpret_cast<const NMTREEVIEWW&>(header);
        if (const TreeItem item = itemOf(change.itemNew.hItem))
            items_.expand(item, (change.itemNew.state & TVIS_EXPANDED) != 0);
        return 0;
    }
    default:
        return std::nullopt;
    }
}

}  // namespace v3::win32
