#pragma once
// The Win32 tree view as a v3::TreeControl: the data tree of the core drives the real
// control through it. It does not own the control's window (the popup does) but owns
// the item image list it gives the control.
//
// Every item lives in an in-memory tree (the same MemoryTree the core's tests use), and
// only the items a user can reach are in the control: the top level, and the children
// of each folder that has been expanded once. A folder whose children are not in the
// control yet announces them with the callback count (I_CHILDRENCALLBACK) and gets them
// when it is first expanded, by the user or by a call; selecting an item or making it
// visible brings in the path to it. So walks, saves and marks never touch the control,
// and a folder of 100,000 items costs nothing until it is opened.
//
// Handles are the in-memory tree's, not HTREEITEMs: itemOf and handleOf translate for
// code that talks to the control itself, and onNotify must see the control's
// notifications before anyone else.
#include <windows.h>
#include <commctrl.h>

#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "platform/MemoryTree.h"
#include "platform/TreeControl.h"
#include "win32/Handles.h"

namespace v3::win32 {

class Win32TreeControl : public TreeControl {
public:
    Win32TreeControl() = default;
    explicit Win32TreeControl(HWND tree) { attach(tree); }
    // The control window. A new one (after the popup was rebuilt) keeps no image list
    // and gets the top level, the open folders and the selection again.
    void attach(HWND tree);
    HWND window() const noexcept { return tree_; }

    // The item of a handle the control gave (hit tests, notifications); null for none.
    TreeItem itemOf(HTREEITEM handle) const;
    // The control's handle of an item; null while the item is not in the control (it is
    // inside a folder that was never expanded, so it is not shown either).
    HTREEITEM handleOf(TreeItem item) const;
    // The control's notifications the items depend on (first expansion, the callback
    // count, the user's expanding and collapsing); nothing for any other.
    std::optional<LRESULT> onNotify(const NMHDR& header);

    TreeItem insertItem(TreeItem parent, TreeItem insertAfter, const Text& text, int image, int selectedImage,
                        DataEntry* data) override;
    bool deleteItem(TreeItem item) override;

    TreeItem parentItem(TreeItem item) const override { return items_.parentItem(item); }
    TreeItem childItem(TreeItem item) const override { return items_.childItem(item); }
    TreeItem nextSiblingItem(TreeItem item) const override { return items_.nextSiblingItem(item); }
    TreeItem prevSiblingItem(TreeItem item) const override { return items_.prevSiblingItem(item); }
    TreeItem rootItem() const override { return items_.rootItem(); }
    bool itemHasChildren(TreeItem item) const override { return items_.itemHasChildren(item); }
    TreeItem firstVisibleItem() const override;
    TreeItem nextVisibleItem(TreeItem item) const override;

    Text itemText(TreeItem item) const override { return items_.itemText(item); }
    bool setItemText(TreeItem item, const Text& text) override;
    bool itemImages(TreeItem item, int& image, int& selectedImage) const override {
        return items_.itemImages(item, image, selectedImage);
    }
    bool setItemImages(TreeItem item, int image, int selectedImage) override;
    DataEntry* itemData(TreeItem item) const override { return items_.itemData(item); }
    void readLabelsFromRecords(TitleOf titleOf) override { items_.readLabelsFromRecords(titleOf); }

    bool expand(TreeItem item, bool expanded) override;
    bool isExpanded(TreeItem item) const override;

    bool selectItem(TreeItem item) override;
    TreeItem selectedItem() const override;
    bool ensureVisible(TreeItem item) override;

    void enableCheckBoxes() override;
    bool hasCheckBoxes() const override { return items_.checkBoxesEnabled(); }
    bool setCheck(TreeItem item, bool checked) override;
    bool isChecked(TreeItem item) const override;

    void lockUpdates() override;
    void unlockUpdates() override;

    void loadIcons(const Text& iconFile, const Text& folder) override;
    HIMAGELIST imageList() const noexcept { return images_.get(); }

    // How many items are in the control itself (for tests and measurements).
    std::size_t itemsInControl() const noexcept { return handles_.size(); }

private:
    // Children of `item` are in the control (the top level always is, with a window).
    bool isFilled(TreeItem item) const;
    // Puts the children of an item that is in the control into it, and the children of
    // those of them that are expanded, with drawing stopped meanwhile.
    void fill(TreeItem item);
    // Puts the item's ancestors' children into the control, from the top level down, so
    // the item is in it; false for an unknown item.
    bool bringIn(TreeItem item);
    HTREEITEM insertIntoControl(HTREEITEM parent, HTREEITEM insertAfter, TreeItem item);
    // Drops the handles of the item and of whatever of its subtree is in the control.
    void forget(TreeItem item);
    void forgetAll();
    void setControlItem(TreeItem item, TVITEMW& change);
    void invalidateRow(HTREEITEM handle) const;
    // The state image of an item's check box (image 1 is the empty box, 2 the ticked one).
    static UINT checkBoxState(bool checked) noexcept { return INDEXTOSTATEIMAGEMASK(checked ? 2u : 1u); }

    HWND tree_ = nullptr;
    ImageListOwner images_;
    bool locked_ = false;
    MemoryTree items_;
    std::unordered_map<std::uintptr_t, HTREEITEM> handles_;
    std::unordered_map<HTREEITEM, std::uintptr_t> itemsOfHandles_;
    std::unordered_set<std::uintptr_t> filled_;
};

}  // namespace v3::win32
