#pragma once
// Which rows a tree view's control holds when there are too many for it: a window of them,
// from a page above the view to a page below it, and the folders above that window's first
// row. The view's place, the keys that move the selection and the scroll bar's requests go
// by the whole list of rows; the window is made anew around the view whenever the view
// would leave it. The control's side (inserting, selecting, the scroll bar) is the Win32
// tree view's; every decision of what goes where is made here.
#include <cstddef>
#include <optional>
#include <vector>

#include "platform/MemoryTree.h"
#include "platform/TreeRows.h"

namespace v3 {

// The keys that move the selection through the rows. Sideways: the keys with which the
// control opens and closes a folder or steps to its parent or first child by itself.
enum class RowKey { Down, Up, Home, End, PageDown, PageUp, Sideways };

// What a key does: the view's top moves first, then the selection; for some keys the
// control then handles the key itself.
struct RowMove {
    std::optional<std::size_t> scrollFirst;
    TreeItem select;  // null: the selection stays
    bool controlGoesOn = false;
};

// The scroll bar's requests; Thumb goes to the position it names.
enum class ScrollRequest { LineUp, LineDown, PageUp, PageDown, Top, Bottom, Thumb };

class RowWindow {
public:
    // Past this many rows the control holds a window of them, until they are half as many again.
    static constexpr std::size_t kMaxRowsInControl = 1000;
    // Rows kept above and below the view, at least: a page each.
    static constexpr std::size_t kMinimumMargin = 16;

    explicit RowWindow(const MemoryTree& items) : rows_(items) {}

    // Whether `count` rows ask for a window, `holdingOne` telling whether the control holds
    // one now: back to every row only well below the limit, so that a folder opened and
    // closed near it does not fill the whole control each time.
    static bool wanted(std::size_t count, bool holdingOne) {
        return count > (holdingOne ? kMaxRowsInControl / 2 : kMaxRowsInControl);
    }

    TreeRows& rows() { return rows_; }
    const TreeRows& rows() const { return rows_; }
    // The row at the top of the view.
    std::size_t top() const { return top_; }
    // The rows the window holds, in order, and the folders above the first of them, the
    // outermost first (in the control before the rows, open, above the view).
    const std::vector<TreeItem>& heldRows() const { return held_; }
    std::vector<TreeItem> foldersAboveHeldRows() const;

    // Made anew around a view of `page` rows, its top kept inside the list.
    void makeAround(std::size_t page);
    // The window holds nothing (the control was emptied); the view keeps its place.
    void dropHeld() { held_.clear(); }
    // Back to the top of an empty list.
    void reset();

    // A row's index and the row at an index, from the window where it holds them.
    std::size_t indexOf(TreeItem item) const;
    TreeItem rowAt(std::size_t index) const;

    // The view's first row becomes `top`, kept inside the list; false when the view then
    // leaves the window, which must be made anew.
    bool scrollTo(std::size_t top, std::size_t page);
    // The top that brings row `index` into a view of `page` rows with as little scrolling
    // as can be; nothing while it is in view.
    std::optional<std::size_t> topShowing(std::size_t index, std::size_t page) const;
    // Whether a view of `page` rows (it grew) reaches below the window while rows are left there.
    bool viewPassesWindow(std::size_t page) const;

    // What `key` does with `selected` (null: none) in a view of `page` rows; nothing in an
    // empty list.
    std::optional<RowMove> move(RowKey key, TreeItem selected, std::size_t page) const;
    // The top a scroll request asks for (before scrollTo keeps it inside the list).
    std::size_t scrollTarget(ScrollRequest request, std::size_t page, long long thumb = 0) const;

private:
    TreeRows rows_;
    std::size_t top_ = 0;
    std::size_t start_ = 0;  // the index of held_.front()
    std::vector<TreeItem> held_;
};

}  // namespace v3
