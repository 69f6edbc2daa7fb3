#include "win32/TreeView.h"

#include <vector>

#include "win32/ItemImages.h"
#include "win32/WideText.h"

namespace v3::win32 {

namespace {

HTREEITEM toHandle(TreeItem item) { return reinterpret_cast<HTREEITEM>(item.value()); }
TreeItem fromHandle(HTREEITEM item) { return TreeItem(reinterpret_cast<std::uintptr_t>(item)); }

constexpr UINT kCheckedStateImage = 2;  // state image 1 is the empty box, 2 the ticked one

}  // namespace

void Win32TreeControl::attach(HWND tree) noexcept {
    tree_ = tree;
    images_.reset();
    locked_ = false;
}

TreeItem Win32TreeControl::insertItem(TreeItem parent, TreeItem insertAfter, const Text& text, int image,
                                      int selectedImage, DataEntry* data) {
    if (!tree_ || !parent || !insertAfter) return nullptr;
    std::wstring label = toWide(text);
    TVINSERTSTRUCTW insert{};
    insert.hParent = toHandle(parent);
    insert.hInsertAfter = toHandle(insertAfter);
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
    insert.item.pszText = label.data();
    insert.item.iImage = image;
    insert.item.iSelectedImage = selectedImage;
    insert.item.lParam = reinterpret_cast<LPARAM>(data);
    return fromHandle(TreeView_InsertItem(tree_, &insert));
}

bool Win32TreeControl::deleteItem(TreeItem item) {
    if (!tree_ || !item) return false;
    if (item == TreeItem::Root) return TreeView_DeleteAllItems(tree_) != FALSE;
    return TreeView_DeleteItem(tree_, toHandle(item)) != FALSE;
}

TreeItem Win32TreeControl::nextItem(TreeItem item, UINT relation) const {
    if (!tree_) return nullptr;
    return fromHandle(TreeView_GetNextItem(tree_, toHandle(item), relation));
}

TreeItem Win32TreeControl::parentItem(TreeItem item) const {
    if (!item || item == TreeItem::Root) return nullptr;
    return nextItem(item, TVGN_PARENT);
}

TreeItem Win32TreeControl::childItem(TreeItem item) const {
    if (!item) return nullptr;
    if (item == TreeItem::Root) return rootItem();
    return nextItem(item, TVGN_CHILD);
}

TreeItem Win32TreeControl::nextSiblingItem(TreeItem item) const { return item ? nextItem(item, TVGN_NEXT) : nullptr; }

TreeItem Win32TreeControl::prevSiblingItem(TreeItem item) const {
    return item ? nextItem(item, TVGN_PREVIOUS) : nullptr;
}

TreeItem Win32TreeControl::rootItem() const { return nextItem(nullptr, TVGN_ROOT); }

bool Win32TreeControl::itemHasChildren(TreeItem item) const { return static_cast<bool>(childItem(item)); }

TreeItem Win32TreeControl::firstVisibleItem() const { return nextItem(nullptr, TVGN_FIRSTVISIBLE); }

TreeItem Win32TreeControl::nextVisibleItem(TreeItem item) const {
    return item ? nextItem(item, TVGN_NEXTVISIBLE) : nullptr;
}

bool Win32TreeControl::getItem(TVITEMW& item) const { return tree_ && item.hItem && TreeView_GetItem(tree_, &item); }

Text Win32TreeControl::itemText(TreeItem item) const {
    if (!item) return {};
    // The control copies at most the buffer; grow it until the label fits.
    for (std::size_t size = 256; size <= 65536; size *= 4) {
        std::vector<wchar_t> buffer(size, L'\0');
        TVITEMW query{};
        query.mask = TVIF_TEXT;
        query.hItem = toHandle(item);
        query.pszText = buffer.data();
        query.cchTextMax = static_cast<int>(size);
        if (!getItem(query)) return {};
        const std::wstring_view text(query.pszText);
        if (text.size() + 1 < size) return fromWide(text);
    }
    return {};
}

bool Win32TreeControl::setItemText(TreeItem item, const Text& text) {
    if (!tree_ || !item) return false;
    std::wstring label = toWide(text);
    TVITEMW change{};
    change.mask = TVIF_TEXT;
    change.hItem = toHandle(item);
    change.pszText = label.data();
    return TreeView_SetItem(tree_, &change) != FALSE;
}

bool Win32TreeControl::itemImages(TreeItem item, int& image, int& selectedImage) const {
    TVITEMW query{};
    query.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    query.hItem = toHandle(item);
    if (!getItem(query)) return false;
    image = query.iImage;
    selectedImage = query.iSelectedImage;
    return true;
}

bool Win32TreeControl::setItemImages(TreeItem item, int image, int selectedImage) {
    if (!tree_ || !item) return false;
    TVITEMW change{};
    change.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    change.hItem = toHandle(item);
    change.iImage = image;
    change.iSelectedImage = selectedImage;
    return TreeView_SetItem(tree_, &change) != FALSE;
}

DataEntry* Win32TreeControl::itemData(TreeItem item) const {
    TVITEMW query{};
    query.mask = TVIF_PARAM;
    query.hItem = toHandle(item);
    if (!getItem(query)) return nullptr;
    return reinterpret_cast<DataEntry*>(query.lParam);
}

bool Win32TreeControl::expand(TreeItem item, bool expanded) {
    if (!tree_ || !item || !itemHasChildren(item)) return false;
    return TreeView_Expand(tree_, toHandle(item), expanded ? TVE_EXPAND : TVE_COLLAPSE) != FALSE;
}

bool Win32TreeControl::isExpanded(TreeItem item) const {
    if (!tree_ || !item || !itemHasChildren(item)) return false;
    return (TreeView_GetItemState(tree_, toHandle(item), TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
}

bool Win32TreeControl::selectItem(TreeItem item) {
    if (!tree_) return false;
    return TreeView_SelectItem(tree_, toHandle(item)) != FALSE;
}

TreeItem Win32TreeControl::selectedItem() const { return nextItem(nullptr, TVGN_CARET); }

bool Win32TreeControl::ensureVisible(TreeItem item) {
    if (!tree_ || !item) return false;
    TreeView_EnsureVisible(tree_, toHandle(item));
    return true;
}

void Win32TreeControl::enableCheckBoxes() {
    if (!tree_) return;
    const LONG_PTR style = ::GetWindowLongPtrW(tree_, GWL_STYLE);
    if (style & TVS_CHECKBOXES) return;
    // The control makes its state image list when the style is set after creation.
    ::SetWindowLongPtrW(tree_, GWL_STYLE, style | TVS_CHECKBOXES);
}

bool Win32TreeControl::setCheck(TreeItem item, bool checked) {
    if (!tree_ || !item) return false;
    TVITEMW change{};
    change.mask = TVIF_STATE;
    change.hItem = toHandle(item);
    change.stateMask = TVIS_STATEIMAGEMASK;
    change.state = INDEXTOSTATEIMAGEMASK(checked ? kCheckedStateImage : 1);
    return TreeView_SetItem(tree_, &change) != FALSE;
}

bool Win32TreeControl::isChecked(TreeItem item) const {
    if (!tree_ || !item) return false;
    const UINT state = TreeView_GetItemState(tree_, toHandle(item), TVIS_STATEIMAGEMASK);
    return (state >> 12) == kCheckedStateImage;
}

// WM_SETREDRAW rather than LockWindowUpdate: the latter is one lock for the whole
// desktop, meant for drag feedback, and another program may hold it.
void Win32TreeControl::lockUpdates() {
    if (!tree_ || locked_) return;
    ::SendMessageW(tree_, WM_SETREDRAW, FALSE, 0);
    locked_ = true;
}

void Win32TreeControl::unlockUpdates() {
    if (!tree_ || !locked_) return;
    ::SendMessageW(tree_, WM_SETREDRAW, TRUE, 0);
    ::RedrawWindow(tree_, nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
    locked_ = false;
}

void Win32TreeControl::loadIcons(const Text& iconFile, const Text& folder) {
    if (images_ || !tree_) return;
    images_ = createItemImageList(iconFile, folder);
    if (images_) TreeView_SetImageList(tree_, images_.get(), TVSIL_NORMAL);
}

}  // namespace v3::win32
