// The TreeControl calls: every change goes to the in-memory items and, for the items
// that are in the control, to the control; questions are answered from memory except
// those about what the user may have changed in the control (selection, expansion,
// check boxes) of items that are in it, while the control holds every row a user can reach.
#include "win32/TreeView.h"

#include "win32/ItemImages.h"
#include "win32/WideText.h"

namespace v3::win32 {

TreeItem Win32TreeControl::insertItem(TreeItem parent, TreeItem insertAfter, const Text& text, int image,
                                      int selectedImage, DataEntry* data) {
    if (!parent || !insertAfter) return nullptr;
    const bool hadChildren = items_.itemHasChildren(parent);
    const TreeItem item = items_.insertItem(parent, insertAfter, text, image, selectedImage, data);
    if (!item) return nullptr;
    if (!tree_) return item;
    if (windowed_ || refillPending_ || locked_) {
        // Many inserted at once (a file read) go in once drawing starts again, as many as fit.
        if (locked_ && !windowed_) refillSoon();
        else if (window_.rows().isRow(item)) rowsChanged();
        if (!hadChildren) invalidateRow(handleOf(parent));
        return item;
    }
    if (isFilled(parent)) {
        const HTREEITEM after = insertAfter == TreeItem::First  ? TVI_FIRST
                                : insertAfter == TreeItem::Last ? TVI_LAST
                                                                : handleOf(insertAfter);
        insertIntoControl(handleOf(parent), after, item);
        window_.rows().changed();
        if (handles_.size() > kMaxItemsInControl) refillSoon();
    } else if (!hadChildren) {
        // A closed folder that was empty shows its button now.
        invalidateRow(handleOf(parent));
    }
    return item;
}

bool Win32TreeControl::deleteItem(TreeItem item) {
    if (!item) return false;
    window_.rows().changed();
    if (item == TreeItem::Root) {
        // Only the items in the control go one by one; the rest are never in it.
        refilling_ = true;
        if (tree_) TreeView_DeleteAllItems(tree_);
        refilling_ = false;
        forgetAll();
        windowed_ = false;
        window_.reset();
        if (tree_) filled_.insert(TreeItem::Root.value());
        return items_.deleteItem(TreeItem::Root);
    }
    if (!items_.isValid(item)) return false;
    const bool shown = window_.rows().isRow(item);
    if (const HTREEITEM handle = handleOf(item)) {
        TreeView_DeleteItem(tree_, handle);
        forget(item);
    }
    const bool deleted = items_.deleteItem(item);
    if (windowed_ && shown) rowsChanged();
    return deleted;
}

TreeItem Win32TreeControl::firstVisibleItem() const {
    if (!tree_) return items_.firstVisibleItem();
    if (windowed_ || refillPending_) return window_.rowAt(window_.top());
    return itemOf(TreeView_GetNextItem(tree_, nullptr, TVGN_FIRSTVISIBLE));
}

TreeItem Win32TreeControl::nextVisibleItem(TreeItem item) const {
    if (!items_.isValid(item)) return nullptr;
    if (isExpanded(item)) return items_.childItem(item);
    // Climbs until an ancestor has a next sibling. With A open, A1 its only child and B after A,
    // the walk goes from A to A1, then through A to B.
    for (TreeItem at = item; at; at = items_.parentItem(at))
        if (const TreeItem next = items_.nextSiblingItem(at)) return next;
    return nullptr;
}

void Win32TreeControl::setControlItem(TreeItem item, TVITEMW& change) {
    // An item outside the control is skipped: insertIntoControl reads its current text, images and
    // check from memory when its folder is filled.
    change.hItem = handleOf(item);
    if (change.hItem) TreeView_SetItem(tree_, &change);
}

bool Win32TreeControl::setItemText(TreeItem item, const Text& text) {
    if (!items_.setItemText(item, text)) return false;
    // The record wants a writable wchar_t pointer, so the copy has to live until setControlItem
    // returns.
    std::wstring label = toWide(text);
    TVITEMW change{};
    change.mask = TVIF_TEXT;
    change.pszText = label.data();
    setControlItem(item, change);
    return true;
}

bool Win32TreeControl::setItemImages(TreeItem item, int image, int selectedImage) {
    if (!items_.setItemImages(item, image, selectedImage)) return false;
    TVITEMW change{};
    change.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    change.iImage = image;
    change.iSelectedImage = selectedImage;
    setControlItem(item, change);
    return true;
}

bool Win32TreeControl::expand(TreeItem item, bool expanded) {
    const bool was = isExpanded(item);
    if (!items_.expand(item, expanded)) return false;
    if (!tree_) return true;
    if (windowed_ || refillPending_) {
        if (was != expanded && window_.rows().isRow(item)) rowsChanged();
        return true;
    }
    window_.rows().changed();
    if (expanded) fill(item);
    // Filling may have found too many rows: the control is then filled anew.
    if (windowed_ || refillPending_) return true;
    if (const HTREEITEM handle = handleOf(item)) TreeView_Expand(tree_, handle, expanded ? TVE_EXPAND : TVE_COLLAPSE);
    return true;
}

bool Win32TreeControl::isExpanded(TreeItem item) const {
    if (!items_.itemHasChildren(item)) return false;
    const HTREEITEM handle = handleOf(item);
    if (windowed_ || refillPending_ || !handle || !isFilled(item)) return items_.isExpanded(item);
    return (TreeView_GetItemState(tree_, handle, TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
}

bool Win32TreeControl::selectItem(TreeItem item) {
    if (item && !items_.isValid(item)) return false;
    if (!tree_) return items_.selectItem(item);
    if (!windowed_ && !refillPending_) {
        if (item) bringIn(item);
        if (!windowed_ && !refillPending_) {
            items_.selectItem(item);
            return TreeView_SelectItem(tree_, item ? handleOf(item) : nullptr) != FALSE;
        }
    }
    // Opening the folders above it changes the rows.
    if (item && !window_.rows().isRow(item)) {
        items_.ensureVisible(item);
        rowsChanged();
    }
    items_.selectItem(item);
    if (refillPending_) {
        if (locked_ || messageDepth_ > 0) return true;  // shown once the control is filled
        refill();
    }
    if (!windowed_) return TreeView_SelectItem(tree_, item ? handleOf(item) : nullptr) != FALSE;
    selectRow(item);
    return true;
}

TreeItem Win32TreeControl::selectedItem() const {
    if (!tree_ || windowed_ || refillPending_) return items_.selectedItem();
    return itemOf(TreeView_GetSelection(tree_));
}

bool Win32TreeControl::ensureVisible(TreeItem item) {
    if (!items_.isValid(item)) return false;
    if (!tree_) return items_.ensureVisible(item);
    if (!windowed_ && !refillPending_) {
        bringIn(item);
        if (!windowed_ && !refillPending_) {
            items_.ensureVisible(item);
            TreeView_EnsureVisible(tree_, handleOf(item));
            return true;
        }
    }
    if (!window_.rows().isRow(item)) {
        items_.ensureVisible(item);
        rowsChanged();
    }
    if (refillPending_) {
        if (locked_ || messageDepth_ > 0) return true;
        refill();
    }
    if (windowed_) scrollIntoView(window_.indexOf(item));
    else TreeView_EnsureVisible(tree_, handleOf(item));
    return true;
}

void Win32TreeControl::enableCheckBoxes() {
    // Set in memory even without a window: insertIntoControl asks there whether a new item needs a
    // check box.
    items_.enableCheckBoxes();
    if (!tree_) return;
    const LONG_PTR style = ::GetWindowLongPtrW(tree_, GWL_STYLE);
    if (style & TVS_CHECKBOXES) return;
    // The control makes its state image list when the style is set after creation.
    ::SetWindowLongPtrW(tree_, GWL_STYLE, style | TVS_CHECKBOXES);
}

bool Win32TreeControl::setCheck(TreeItem item, bool checked) {
    if (!items_.setCheck(item, checked)) return false;
    TVITEMW change{};
    change.mask = TVIF_STATE;
    change.stateMask = TVIS_STATEIMAGEMASK;
    // The state image index sits in bits 12 to 15: the ticked box is image 2, hence 0x2000, and
    // the empty one 0x1000. The mask leaves other state bits, such as selected and expanded,
    // alone.
    change.state = checkBoxState(checked);
    setControlItem(item, change);
    return true;
}

bool Win32TreeControl::isChecked(TreeItem item) const {
    const HTREEITEM handle = handleOf(item);
    if (!handle) return items_.isChecked(item);
    return (TreeView_GetItemState(tree_, handle, TVIS_STATEIMAGEMASK) & TVIS_STATEIMAGEMASK) == checkBoxState(true);
}

// WM_SETREDRAW rather than LockWindowUpdate: the latter is one lock for the whole
// desktop, meant for drag feedback, and another program may hold it.
void Win32TreeControl::lockUpdates() {
    // Locks do not nest: a second call does nothing, and a single unlock ends the lock. While
    // locked_ is set, fill leaves drawing off instead of turning it on again.
    if (!tree_ || locked_) return;
    ::SendMessageW(tree_, WM_SETREDRAW, FALSE, 0);
    locked_ = true;
}

void Win32TreeControl::unlockUpdates() {
    if (!tree_ || !locked_) return;
    locked_ = false;
    if (refillPending_) refillSoon();
    ::SendMessageW(tree_, WM_SETREDRAW, TRUE, 0);
    ::RedrawWindow(tree_, nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void Win32TreeControl::invalidateRow(HTREEITEM handle) const {
    if (!tree_ || !handle || handle == TVI_ROOT) return;
    RECT row{};
    // FALSE asks for the whole row, button included, not just the text. An item that is not
    // visible has no rectangle and needs no repainting.
    if (TreeView_GetItemRect(tree_, handle, &row, FALSE)) ::InvalidateRect(tree_, &row, TRUE);
}

void Win32TreeControl::loadIcons(const Text& iconFile, const Text& folder) {
    // Loads once per window, as attach resets images_; after a failure the list stays null and a
    // later call tries again.
    if (images_ || !tree_) return;
    const UINT dpi = ::GetDpiForWindow(tree_);
    // The DPI picks the image size: at 144 DPI, images of 16 pixels are drawn at 24. A DPI of 0
    // means that the call failed, and 96 is used.
    images_ = createItemImageList(iconFile, folder, dpi ? static_cast<int>(dpi) : 96);
    if (images_) TreeView_SetImageList(tree_, images_.get(), TVSIL_NORMAL);
}

}  // namespace v3::win32
