#pragma once
// The Win32 tree view as a v3::TreeControl: the data tree of the core drives the real
// control through it. It does not own the control's window (the popup does) but owns
// the item image list it gives the control.
//
// Every item lives in an in-memory tree (the same MemoryTree the core's tests use), and
// only items a user can reach are in the control, in one of two ways:
// - As long as the items a user can reach are few (kMaxItemsInControl), the control holds the
//   top level and the children of each folder that has been expanded once. A folder whose
//   children are not in the control yet announces them with the callback count
//   (I_CHILDRENCALLBACK) and gets them when it is first expanded, by the user or by a call;
//   selecting an item or making it visible brings in the path to it.
// - With more rows (100,000 items at the top level, a long folder opened), the control holds
//   a window of them: the rows from a page above the view to a page below it, and the folders
//   above them that they are in. The window moves as the view does: the scroll bar shows the
//   whole list and scrolls it, and the navigation keys (arrows, Page Up and Down, Home, End)
//   move through the whole list; the items a call selects or makes visible are brought into
//   the window. Which rows, and where the view goes, is decided by the portable RowWindow
//   (platform/RowWindow.h); TreeViewWindow.cpp makes the control follow it.
// Changes made while drawing is stopped (lockUpdates) go to memory only, and the control is
// filled once when drawing starts again. So walks, saves and marks never touch the control,
// and neither a folder of 100,000 items nor a top level of 100,000 costs more than a window.
//
// Handles are the in-memory tree's, not HTREEITEMs: itemOf and handleOf translate for
// code that talks to the control itself, and onNotify must see the control's
// notifications before anyone else. The control's window is subclassed, to see its keys and
// scroll messages first.
#include <windows.h>
#include <commctrl.h>

#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/MemoryTree.h"
#include "platform/RowWindow.h"
#include "platform/TreeControl.h"
#include "win32/Handles.h"

namespace v3::win32 {

class Win32TreeControl : public TreeControl {
public:
    // Past this many items the control holds a window of the rows instead, until they are
    // half as many again.
    static constexpr std::size_t kMaxItemsInControl = RowWindow::kMaxRowsInControl;

    Win32TreeControl() = default;
    explicit Win32TreeControl(HWND tree) { attach(tree); }
    ~Win32TreeControl() override;
    Win32TreeControl(const Win32TreeControl&) = delete;
    Win32TreeControl& operator=(const Win32TreeControl&) = delete;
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
    // True while the control holds a window of the rows.
    bool holdsAWindow() const noexcept { return windowed_; }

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

    // ---- Filling the control anew (TreeViewFill.cpp)
    // The control is emptied and filled again from memory, in the way the number of rows
    // asks for; done at once when nothing is using the control, else posted.
    void refillSoon();
    void refill();
    // A folder's children came in or went out of view: whether the control keeps up by
    // itself (few rows) or is filled anew.
    void rowsChanged();
    void detach();
    static LRESULT CALLBACK treeProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                          DWORD_PTR self) noexcept;
    LRESULT onTreeMessage(UINT message, WPARAM wParam, LPARAM lParam);

    // ---- A window of the rows (TreeViewWindow.cpp): the control follows window_
    // Rows the view shows (at least one).
    std::size_t pageRows() const;
    // The window made anew around the view and put into the emptied control.
    void fillWindow();
    // The view's first row becomes `top` (kept inside the list); the window moves when the
    // page would leave it.
    void scrollTo(std::size_t top);
    // Scrolls as little as needed for the row to be in view.
    void scrollIntoView(std::size_t index);
    // The scroll bar tells the whole list's length and where the view is in it.
    void showWholeList();
    // The control scrolled by itself (a click on a half-shown row): the view follows.
    void followControlScroll();
    std::optional<LRESULT> onWindowKey(UINT key);
    LRESULT onWindowScroll(WPARAM request);
    void selectRow(TreeItem item);

    // Our own calls into the control count as a message in hand: what waits for the end of
    // one is not done in the middle of them.
    class OwnCalls {
    public:
        explicit OwnCalls(Win32TreeControl& tree) : tree_(tree) { ++tree_.messageDepth_; }
        ~OwnCalls() { --tree_.messageDepth_; }
        OwnCalls(const OwnCalls&) = delete;
        OwnCalls& operator=(const OwnCalls&) = delete;

    private:
        Win32TreeControl& tree_;
    };

    HWND tree_ = nullptr;
    ImageListOwner images_;
    bool locked_ = false;
    // Changes waiting for the control: made while drawing was stopped or while the control
    // was busy with a message.
    bool refillPending_ = false;
    bool refillPosted_ = false;
    bool refilling_ = false;
    int messageDepth_ = 0;  // the control's messages being handled, nested
    bool windowed_ = false;
    HTREEITEM followedTop_ = nullptr;  // the control's first visible row as last seen
    MemoryTree items_;
    // The rows of items_ and, while windowed_, the window of them the control holds.
    RowWindow window_{items_};
    std::unordered_map<std::uintptr_t, HTREEITEM> handles_;
    std::unordered_map<HTREEITEM, std::uintptr_t> itemsOfHandles_;
    std::unordered_set<std::uintptr_t> filled_;
};

}  // namespace v3::win32
