// A window of the rows: with more rows than the control should hold, it holds those from a
// page above the view to a page below it, and the folders they are in. The rows are counted
// in memory (every item a user can reach through open folders, in order); the scroll bar,
// the navigation keys and the calls that select an item go by them, and the window is made
// again around the view whenever the view would leave it.
#include <algorithm>

#include "win32/TreeView.h"

namespace v3::win32 {

namespace {

// Rows kept above and below the view, at least: a page each.
constexpr std::size_t kMinimumMargin = 16;

TreeItem lastSibling(const MemoryTree& items, TreeItem item) {
    for (TreeItem next = item; next; next = items.nextSiblingItem(next)) item = next;
    return item;
}

// The last row shown at or below `item`: down through its open folders to their last child.
TreeItem lastRowWithin(const MemoryTree& items, TreeItem item) {
    while (item && items.isExpanded(item)) item = lastSibling(items, items.childItem(item));
    return item;
}

}  // namespace

TreeItem Win32TreeControl::nextRow(TreeItem item) const {
    if (items_.isExpanded(item)) return items_.childItem(item);
    for (TreeItem at = item; at; at = items_.parentItem(at))
        if (const TreeItem next = items_.nextSiblingItem(at)) return next;
    return nullptr;
}

std::size_t Win32TreeControl::rowCount() const {
    if (rowCount_) return *rowCount_;
    std::size_t count = 0;
    for (TreeItem at = items_.rootItem(); at; at = nextRow(at)) ++count;
    rowCount_ = count;
    return count;
}

std::size_t Win32TreeControl::rowIndex(TreeItem item) const {
    const auto inWindow = std::find(windowRows_.begin(), windowRows_.end(), item);
    if (inWindow != windowRows_.end()) return windowStart_ + static_cast<std::size_t>(inWindow - windowRows_.begin());
    std::size_t index = 0;
    for (TreeItem at = items_.rootItem(); at && at != item; at = nextRow(at)) ++index;
    return index;
}

TreeItem Win32TreeControl::rowAt(std::size_t index) const {
    if (index >= windowStart_ && index - windowStart_ < windowRows_.size()) return windowRows_[index - windowStart_];
    TreeItem at = items_.rootItem();
    for (std::size_t i = 0; at && i < index; ++i) at = nextRow(at);
    return at;
}

TreeItem Win32TreeControl::lastRow() const { return lastRowWithin(items_, lastSibling(items_, items_.rootItem())); }

TreeItem Win32TreeControl::previousRow(TreeItem item) const {
    const TreeItem previous = items_.prevSiblingItem(item);
    return previous ? lastRowWithin(items_, previous) : items_.parentItem(item);
}

std::size_t Win32TreeControl::pageRows() const {
    const UINT rows = tree_ ? TreeView_GetVisibleCount(tree_) : 0;
    return rows ? rows : 1;
}

void Win32TreeControl::fillWindow() {
    const std::size_t count = rowCount();
    const std::size_t page = pageRows();
    const std::size_t margin = std::max(page, kMinimumMargin);
    top_ = std::min(top_, count > page ? count - page : 0);
    windowStart_ = top_ > margin ? top_ - margin : 0;
    const std::size_t end = std::min(count, top_ + page + margin);
    windowRows_.clear();
    TreeItem row = rowAt(windowStart_);
    for (std::size_t index = windowStart_; row && index < end; ++index, row = nextRow(row)) windowRows_.push_back(row);
    if (windowRows_.empty()) return;

    // The folders the first row is in come first, open, so each row has its parent in the
    // control; they stay above the view.
    std::vector<TreeItem> path;
    for (TreeItem parent = items_.parentItem(windowRows_.front()); parent; parent = items_.parentItem(parent))
        path.push_back(parent);
    const auto parentHandle = [this](TreeItem item) {
        const TreeItem parent = items_.parentItem(item);
        return parent ? handleOf(parent) : TVI_ROOT;
    };
    for (auto folder = path.rbegin(); folder != path.rend(); ++folder)
        insertIntoControl(parentHandle(*folder), TVI_LAST, *folder);
    for (const TreeItem at : windowRows_) insertIntoControl(parentHandle(at), TVI_LAST, at);

    const TreeItem selected = items_.selectedItem();
    if (const HTREEITEM handle = handleOf(selected)) TreeView_SelectItem(tree_, handle);
    TreeView_SelectSetFirstVisible(tree_, handleOf(rowAt(top_)));
    followedTop_ = TreeView_GetFirstVisible(tree_);
}

void Win32TreeControl::scrollTo(std::size_t top) {
    const OwnCalls own(*this);
    const std::size_t count = rowCount();
    const std::size_t page = pageRows();
    top = std::min(top, count > page ? count - page : 0);
    const std::size_t windowEnd = windowStart_ + windowRows_.size();
    const bool pageInWindow = top >= windowStart_ && (top + page <= windowEnd || windowEnd == count);
    top_ = top;
    if (!pageInWindow || refillPending_) {
        refill();
        return;
    }
    TreeView_SelectSetFirstVisible(tree_, handleOf(rowAt(top_)));
    followedTop_ = TreeView_GetFirstVisible(tree_);
    showWholeList();
}

void Win32TreeControl::scrollIntoView(std::size_t index) {
    const std::size_t page = pageRows();
    if (index < top_) scrollTo(index);
    else if (index >= top_ + page) scrollTo(index - page + 1);
}

void Win32TreeControl::showWholeList() {
    if (!tree_ || !windowed_) return;
    const OwnCalls own(*this);
    const std::size_t count = rowCount();
    SCROLLINFO wanted{};
    wanted.cbSize = sizeof(wanted);
    wanted.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    wanted.nMin = 0;
    wanted.nMax = count ? static_cast<int>(count - 1) : 0;
    wanted.nPage = static_cast<UINT>(pageRows());
    wanted.nPos = static_cast<int>(top_);
    SCROLLINFO shown{};
    shown.cbSize = sizeof(shown);
    shown.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    if (::GetScrollInfo(tree_, SB_VERT, &shown) && shown.nMin == wanted.nMin && shown.nMax == wanted.nMax &&
        shown.nPage == wanted.nPage && shown.nPos == wanted.nPos)
        return;
    ::SetScrollInfo(tree_, SB_VERT, &wanted, TRUE);
}

void Win32TreeControl::followControlScroll() {
    const OwnCalls own(*this);
    const HTREEITEM first = TreeView_GetFirstVisible(tree_);
    if (first && first != followedTop_) {
        followedTop_ = first;
        if (const TreeItem item = itemOf(first)) scrollTo(rowIndex(item));
    } else {
        // The view may have grown (a larger popup): the window follows it.
        const std::size_t page = pageRows();
        const std::size_t windowEnd = windowStart_ + windowRows_.size();
        if (top_ + page > windowEnd && windowEnd < rowCount()) refill();
    }
    showWholeList();
}

void Win32TreeControl::selectRow(TreeItem item) {
    const OwnCalls own(*this);
    if (!item) {
        TreeView_SelectItem(tree_, nullptr);
        return;
    }
    items_.selectItem(item);
    scrollIntoView(rowIndex(item));
    TreeView_SelectItem(tree_, handleOf(item));
    showWholeList();
}

std::optional<LRESULT> Win32TreeControl::onWindowKey(UINT key) {
    // With Ctrl the control scrolls without moving the selection; with Alt the key is a menu's.
    if (::GetKeyState(VK_CONTROL) < 0 || ::GetKeyState(VK_MENU) < 0) return std::nullopt;
    const std::size_t count = rowCount();
    if (count == 0) return std::nullopt;
    const std::size_t page = pageRows();
    const TreeItem selected = items_.selectedItem();
    const std::size_t at = selected ? rowIndex(selected) : 0;
    switch (key) {
    case VK_DOWN:
        if (const TreeItem next = selected ? nextRow(selected) : rowAt(0)) selectRow(next);
        return 0;
    case VK_UP:
        if (const TreeItem previous = selected ? previousRow(selected) : rowAt(0)) selectRow(previous);
        return 0;
    case VK_HOME:
        selectRow(rowAt(0));
        return 0;
    case VK_END:
        selectRow(lastRow());
        return 0;
    case VK_NEXT: {
        // To the bottom of the page first, then a page further, as the control does.
        const std::size_t bottom = top_ + page - 1;
        const std::size_t target = std::min(count - 1, at < bottom ? bottom : at + page - 1);
        if (target >= top_ + page) scrollTo(target - page + 1);
        selectRow(rowAt(target));
        return 0;
    }
    case VK_PRIOR: {
        const std::size_t target = at > top_ ? top_ : (at >= page - 1 ? at - (page - 1) : 0);
        if (target < top_) scrollTo(target);
        selectRow(rowAt(target));
        return 0;
    }
    case VK_LEFT:
    case VK_RIGHT:
    case VK_ADD:
    case VK_SUBTRACT:
        // The control opens, closes and steps to the parent or the first child itself; both
        // are in the window once the selection is in view.
        if (selected) scrollIntoView(at);
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

LRESULT Win32TreeControl::onWindowScroll(WPARAM request) {
    const auto top = static_cast<long long>(top_);
    const auto page = static_cast<long long>(pageRows());
    long long wanted = top;
    switch (LOWORD(request)) {
    case SB_LINEUP:
        wanted = top - 1;
        break;
    case SB_LINEDOWN:
        wanted = top + 1;
        break;
    case SB_PAGEUP:
        wanted = top - page;
        break;
    case SB_PAGEDOWN:
        wanted = top + page;
        break;
    case SB_TOP:
        wanted = 0;
        break;
    case SB_BOTTOM:
        wanted = static_cast<long long>(rowCount());
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        SCROLLINFO info{};
        info.cbSize = sizeof(info);
        info.fMask = SIF_TRACKPOS;
        if (::GetScrollInfo(tree_, SB_VERT, &info)) wanted = info.nTrackPos;
        break;
    }
    default:
        return 0;
    }
    scrollTo(static_cast<std::size_t>(std::max(0LL, wanted)));
    return 0;
}

}  // namespace v3::win32
