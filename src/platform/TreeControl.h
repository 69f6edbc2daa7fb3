#pragma once
// The tree view as the data tree uses it: a small interface modelled on the Win32 tree
// view control, so the core can be run over an in-memory tree (MemoryTree) in tests and
// over the real control (the Win32 side) in the program. Each method states what both
// implementations must do; where the real control decides by itself, the comment says
// what callers may and may not rely on.
#include <cstddef>
#include <cstdint>

#include "base/Text.h"

namespace v3 {

struct DataEntry;

// An opaque, pointer-sized item handle. Null means "no item".
// A handle stays valid until its item is deleted; after that it must not be used.
class TreeItem {
public:
    constexpr TreeItem() = default;
    constexpr TreeItem(std::nullptr_t) {}  // NOLINT(google-explicit-constructor): reads like a null handle
    constexpr explicit TreeItem(std::uintptr_t value) : value_(value) {}

    constexpr std::uintptr_t value() const { return value_; }
    constexpr explicit operator bool() const { return value_ != 0; }
    friend constexpr bool operator==(TreeItem, TreeItem) = default;

    // The invisible root above the top-level items, and the two insertion places; the
    // values are those of TVI_ROOT, TVI_FIRST and TVI_LAST so the Win32 side can cast.
    static const TreeItem Root;
    static const TreeItem First;
    static const TreeItem Last;

private:
    std::uintptr_t value_ = 0;
};

inline constexpr TreeItem TreeItem::Root{static_cast<std::uintptr_t>(-0x10000)};
inline constexpr TreeItem TreeItem::First{static_cast<std::uintptr_t>(-0x0FFFF)};
inline constexpr TreeItem TreeItem::Last{static_cast<std::uintptr_t>(-0x0FFFE)};

struct TreeItemHash {
    std::size_t operator()(TreeItem item) const noexcept { return static_cast<std::size_t>(item.value()); }
};

class TreeControl {
public:
    virtual ~TreeControl() = default;

    // ---- Structure
    // Inserts a new item under `parent` (TreeItem::Root for the top level) at
    // `insertAfter`: TreeItem::First, TreeItem::Last, or a child of `parent` after which
    // it goes. The item starts collapsed, unchecked and unselected. Returns the new
    // item, or null when `parent` or `insertAfter` is not valid.
    virtual TreeItem insertItem(TreeItem parent, TreeItem insertAfter, const Text& text, int image, int selectedImage,
                                DataEntry* data) = 0;
    // Deletes the item and its whole subtree; TreeItem::Root deletes every item. If the
    // selection was in the deleted subtree it leaves it: MemoryTree clears it, the real
    // control may select a neighbour, so callers must not rely on either. False for a
    // null handle.
    virtual bool deleteItem(TreeItem item) = 0;

    // ---- Walks (all return null when there is no such item)
    // Parent item; null for a top-level item (never TreeItem::Root).
    virtual TreeItem parentItem(TreeItem item) const = 0;
    // First child; with TreeItem::Root, the first top-level item.
    virtual TreeItem childItem(TreeItem item) const = 0;
    virtual TreeItem nextSiblingItem(TreeItem item) const = 0;
    virtual TreeItem prevSiblingItem(TreeItem item) const = 0;
    // The first top-level item (TVGN_ROOT).
    virtual TreeItem rootItem() const = 0;
    virtual bool itemHasChildren(TreeItem item) const = 0;
    // The first item shown at the top of the window (MemoryTree does not scroll: the
    // first top-level item), and the next item a user could see given which folders are
    // expanded: children of collapsed items are skipped.
    virtual TreeItem firstVisibleItem() const = 0;
    virtual TreeItem nextVisibleItem(TreeItem item) const = 0;

    // ---- Item content
    virtual Text itemText(TreeItem item) const = 0;
    virtual bool setItemText(TreeItem item, const Text& text) = 0;
    // Normal and selected image indexes; false for an invalid item.
    virtual bool itemImages(TreeItem item, int& image, int& selectedImage) const = 0;
    virtual bool setItemImages(TreeItem item, int image, int selectedImage) = 0;
    // The record the item stands for (its lParam); null for an invalid item.
    virtual DataEntry* itemData(TreeItem item) const = 0;
    // Lets the control read a label that is its record's title from the record (through
    // `titleOf`) rather than keep a copy: with many items the copies are much of its memory.
    // The caller then keeps each record alive as long as its item, and changes a title only
    // followed by setItemText. A control that keeps its own copies may ignore the call.
    using TitleOf = const Text& (*)(const DataEntry&);
    virtual void readLabelsFromRecords(TitleOf) {}

    // ---- Expansion
    // Expands (true) or collapses (false) the item. Expanding an item without children
    // does nothing and returns false. Collapsing an item that contains the selection
    // selects the collapsed item, as the real control does.
    virtual bool expand(TreeItem item, bool expanded) = 0;
    // True when the item is shown expanded (an item without children never is).
    virtual bool isExpanded(TreeItem item) const = 0;

    // ---- Selection
    // Selects the item (null removes the selection) and makes it visible, expanding its
    // ancestors as the real control does. False for an invalid item.
    virtual bool selectItem(TreeItem item) = 0;
    virtual TreeItem selectedItem() const = 0;
    // Expands the item's ancestors and scrolls it into view.
    virtual bool ensureVisible(TreeItem item) = 0;

    // ---- Check boxes (the state image)
    // Gives the control the check-box style; the check state is kept with or without it.
    virtual void enableCheckBoxes() = 0;
    // True once the control has the style (items were marked, by any means).
    virtual bool hasCheckBoxes() const = 0;
    virtual bool setCheck(TreeItem item, bool checked) = 0;
    virtual bool isChecked(TreeItem item) const = 0;

    // ---- Redrawing
    // Stops and restarts the drawing of the window while many items change
    // (LockWindowUpdate). Locks do not nest.
    virtual void lockUpdates() = 0;
    virtual void unlockUpdates() = 0;

    // ---- Item images
    // Creates the item image list once; later calls do nothing. `iconFile` (the style's
    // icon bitmap, relative to `folder` unless absolute) or, when it is empty or cannot
    // be loaded, the program's own item bitmap. A control without images ignores it.
    virtual void loadIcons(const Text& iconFile, const Text& folder) {}
};

// Keeps the window's drawing stopped for a scope.
class TreeUpdateLock {
public:
    explicit TreeUpdateLock(TreeControl& tree) : tree_(tree) { tree_.lockUpdates(); }
    ~TreeUpdateLock() { tree_.unlockUpdates(); }
    TreeUpdateLock(const TreeUpdateLock&) = delete;
    TreeUpdateLock& operator=(const TreeUpdateLock&) = delete;

private:
    TreeControl& tree_;
};

}  // namespace v3
