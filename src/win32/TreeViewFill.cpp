// Which items are in the control: with few rows, the top level, the children of folders
// opened once, and the path to an item that is selected or made visible; with many, a window
// of the rows (TreeViewWindow.cpp). And the control's window, subclassed to see its messages.
#include <vector>

#include "win32/TreeView.h"
#include "win32/WideText.h"

namespace v3::win32 {

namespace {

constexpr UINT_PTR kSubclassId = 0x7634;
// Posted to the control's window: fill it anew once the message in hand is done.
constexpr UINT kRefillMessage = WM_APP + 0x2A;

}  // namespace

Win32TreeControl::~Win32TreeControl() { detach(); }

void Win32TreeControl::detach() {
    if (tree_ && ::IsWindow(tree_)) ::RemoveWindowSubclass(tree_, &Win32TreeControl::treeProcedure, kSubclassId);
    tree_ = nullptr;
}

void Win32TreeControl::attach(HWND tree) {
    detach();
    forgetAll();
    images_.reset();
    locked_ = false;
    refillPending_ = refillPosted_ = false;
    messageDepth_ = 0;
    tree_ = tree;
    if (!tree_) return;
    ::SetWindowSubclass(tree_, &Win32TreeControl::treeProcedure, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
    refill();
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
    return tree_ && !windowed_ && !refillPending_ && filled_.count(item.value()) != 0;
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
    // In a window the open folders come in open, without asking to be opened.
    if (windowed_ && items_.isExpanded(item)) {
        insert.item.mask |= TVIF_STATE;
        insert.item.stateMask |= TVIS_EXPANDED;
        insert.item.state |= TVIS_EXPANDED;
    }
    const HTREEITEM handle = TreeView_InsertItem(tree_, &insert);
    if (!handle) return nullptr;
    handles_.emplace(item.value(), handle);
    itemsOfHandles_.emplace(handle, item.value());
    return handle;
}

void Win32TreeControl::fill(TreeItem folder) {
    const HTREEITEM folderHandle = handleOf(folder);
    if (!tree_ || windowed_ || refillPending_ || !folderHandle || filled_.count(folder.value())) return;
    // So many items would not fit the control: it takes a window of the rows instead.
    if (handles_.size() + window_.rows().rowsOpening(folder, kMaxItemsInControl) > kMaxItemsInControl) {
        if (folder != TreeItem::Root) items_.expand(folder, true);
        window_.rows().changed();
        refillSoon();
        return;
    }
    filled_.insert(folder.value());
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
    for (const TreeItem folder : window_.rows().foldersAbove(item)) fill(folder);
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
        filled_.erase(at.value());
        for (TreeItem child = items_.childItem(at); child; child = items_.nextSiblingItem(child))
            pending.push_back(child);
    }
}

void Win32TreeControl::forgetAll() {
    handles_.clear();
    itemsOfHandles_.clear();
    filled_.clear();
    window_.dropHeld();
    followedTop_ = nullptr;
}

void Win32TreeControl::rowsChanged() {
    window_.rows().changed();
    if (windowed_ || (!refillPending_ && handles_.size() > kMaxItemsInControl)) refillSoon();
}

void Win32TreeControl::refillSoon() {
    refillPending_ = true;
    if (!tree_ || locked_) return;  // unlockUpdates fills it
    if (messageDepth_ == 0) {
        refill();
        return;
    }
    if (!refillPosted_ && ::PostMessageW(tree_, kRefillMessage, 0, 0)) refillPosted_ = true;
}

void Win32TreeControl::refill() {
    refillPending_ = false;
    if (!tree_) return;
    const OwnCalls own(*this);
    refilling_ = true;
    const bool stopDrawing = !locked_;
    if (stopDrawing) ::SendMessageW(tree_, WM_SETREDRAW, FALSE, 0);
    // The user ticks the boxes in the control: memory takes them over before the items go.
    if (items_.checkBoxesEnabled())
        for (const auto& [item, handle] : handles_) items_.setCheck(TreeItem(item), isChecked(TreeItem(item)));
    TreeView_DeleteAllItems(tree_);
    forgetAll();
    windowed_ = RowWindow::wanted(window_.rows().count(), windowed_);
    const TreeItem selected = items_.selectedItem();
    if (windowed_) {
        fillWindow();
    } else {
        fill(TreeItem::Root);
        if (selected && bringIn(selected)) TreeView_SelectItem(tree_, handleOf(selected));
    }
    if (stopDrawing) {
        ::SendMessageW(tree_, WM_SETREDRAW, TRUE, 0);
        ::InvalidateRect(tree_, nullptr, TRUE);
    }
    refilling_ = false;
    if (windowed_) showWholeList();
}

LRESULT CALLBACK Win32TreeControl::treeProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                                 DWORD_PTR self) noexcept {
    auto* tree = reinterpret_cast<Win32TreeControl*>(self);
    if (!tree || tree->tree_ != window) return ::DefSubclassProc(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        ::RemoveWindowSubclass(window, &Win32TreeControl::treeProcedure, kSubclassId);
        tree->tree_ = nullptr;
        tree->forgetAll();
        return ::DefSubclassProc(window, message, wParam, lParam);
    }
    return tree->onTreeMessage(message, wParam, lParam);
}

LRESULT Win32TreeControl::onTreeMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kRefillMessage) {
        refillPosted_ = false;
        if (refillPending_ && !locked_ && messageDepth_ == 0) refill();
        return 0;
    }
    const HWND window = tree_;
    ++messageDepth_;
    std::optional<LRESULT> answer;
    if (windowed_ && !refilling_) {
        if (message == WM_KEYDOWN) answer = onWindowKey(static_cast<UINT>(wParam));
        else if (message == WM_VSCROLL) answer = onWindowScroll(wParam);
    }
    const LRESULT result = answer ? *answer : ::DefSubclassProc(window, message, wParam, lParam);
    // The control is done with the outermost message: what waited for it is done now (still
    // counted as inside, so the calls made here do not come back to this).
    if (messageDepth_ == 1 && tree_) {
        if (refillPending_ && !locked_) refill();
        else if (windowed_ && !refilling_) followControlScroll();
    }
    --messageDepth_;
    return result;
}

std::optional<LRESULT> Win32TreeControl::onNotify(const NMHDR& header) {
    if (header.hwndFrom != tree_) return std::nullopt;
    switch (header.code) {
    case TVN_GETDISPINFOW: {
        auto& info = const_cast<NMTVDISPINFOW&>(reinterpret_cast<const NMTVDISPINFOW&>(header));
        // By the item's parameter: the control may ask while the item is being inserted.
        if (info.item.mask & TVIF_CHILDREN)
            info.item.cChildren =
                items_.itemHasChildren(TreeItem(static_cast<std::uintptr_t>(info.item.lParam))) ? 1 : 0;
        return 0;
    }
    case TVN_ITEMEXPANDINGW: {
        const auto& change = reinterpret_cast<const NMTREEVIEWW&>(header);
        if (refilling_) return FALSE;
        if (windowed_) {
            // The rows below change: the window is made again around the view, with the
            // folder as the user left it.
            if (const TreeItem item = itemOf(change.itemNew.hItem)) {
                items_.expand(item, (change.action & TVE_EXPAND) != 0);
                rowsChanged();
            }
            return TRUE;
        }
        if (change.action & TVE_EXPAND) fill(itemOf(change.itemNew.hItem));
        return FALSE;  // let it expand
    }
    case TVN_ITEMEXPANDEDW: {
        // The user opened or closed a folder: the in-memory flag follows, so that a new
        // control window shows it the same way.
        const auto& change = reinterpret_cast<const NMTREEVIEWW&>(header);
        if (refilling_ || windowed_) return 0;
        if (const TreeItem item = itemOf(change.itemNew.hItem)) {
            items_.expand(item, (change.itemNew.state & TVIS_EXPANDED) != 0);
            window_.rows().changed();
        }
        return 0;
    }
    case TVN_SELCHANGEDW: {
        // A click in a window of the rows: the selection is kept in memory there.
        const auto& change = reinterpret_cast<const NMTREEVIEWW&>(header);
        if (windowed_ && !refilling_)
            if (const TreeItem item = itemOf(change.itemNew.hItem)) items_.selectItem(item);
        return std::nullopt;  // the popup stores the selection too
    }
    default:
        return std::nullopt;
    }
}

}  // namespace v3::win32
