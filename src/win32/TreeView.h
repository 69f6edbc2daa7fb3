#pragma once
// The Win32 tree view as a v3::TreeControl: the data tree of the core drives the real
// control through it. It does not own the control's window (the popup does) but owns
// the item image list it gives the control.
#include <windows.h>
#include <commctrl.h>

#include "platform/TreeControl.h"
#include "win32/Handles.h"

namespace v3::win32 {

class Win32TreeControl : public TreeControl {
public:
    Win32TreeControl() = default;
    explicit Win32TreeControl(HWND tree) noexcept : tree_(tree) {}
    // The control window; a new one (after the popup was rebuilt) keeps no image list.
    void attach(HWND tree) noexcept;
    HWND window() const noexcept { return tree_; }

    TreeItem insertItem(TreeItem parent, TreeItem insertAfter, const Text& text, int image, int selectedImage,
                        DataEntry* data) override;
    bool deleteItem(TreeItem item) override;

    TreeItem parentItem(TreeItem item) const override;
    TreeItem childItem(TreeItem item) const override;
    TreeItem nextSiblingItem(TreeItem item) const override;
    TreeItem prevSiblingItem(TreeItem item) const override;
    TreeItem rootItem() const override;
    bool itemHasChildren(TreeItem item) const override;
    TreeItem firstVisibleItem() const override;
    TreeItem nextVisibleItem(TreeItem item) const override;

    Text itemText(TreeItem item) const override;
    bool setItemText(TreeItem item, const Text& text) override;
    bool itemImages(TreeItem item, int& image, int& selectedImage) const override;
    bool setItemImages(TreeItem item, int image, int selectedImage) override;
    DataEntry* itemData(TreeItem item) const override;

    bool expand(TreeItem item, bool expanded) override;
    bool isExpanded(TreeItem item) const override;

    bool selectItem(TreeItem item) override;
    TreeItem selectedItem() const override;
    bool ensureVisible(TreeItem item) override;

    void enableCheckBoxes() override;
    bool setCheck(TreeItem item, bool checked) override;
    bool isChecked(TreeItem item) const override;

    void lockUpdates() override;
    void unlockUpdates() override;

    void loadIcons(const Text& iconFile, const Text& folder) override;
    HIMAGELIST imageList() const noexcept { return images_.get(); }

private:
    TreeItem nextItem(TreeItem item, UINT relation) const;
    bool getItem(TVITEMW& item) const;

    HWND tree_ = nullptr;
    ImageListOwner images_;
    bool locked_ = false;
};

}  // namespace v3::win32
