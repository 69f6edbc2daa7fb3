// A window of the rows: with more rows than the control should hold, the control holds the
// rows RowWindow (platform/RowWindow.h) picks around the view, and the folders they are in.
// Here the control follows it: the rows go in, the view and the selection move where it
// says, and the scroll bar tells the whole list; keys and scroll requests are handed to it.
#include "win32/TreeView.h"

namespace v3::win32 {

namespace {

std::optional<RowKey> rowKeyOf(UINT key) {
    switch (key) {
    case VK_DOWN:
        return RowKey::Down;
    case VK_UP:
        return RowKey::Up;
    case VK_HOME:
        return RowKey::Home;
    case VK_END:
        return RowKey::End;
    case VK_NEXT:
        return RowKey::PageDown;
    case VK_PRIOR:
        return RowKey::PageUp;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_ADD:
    case VK_SUBTRACT:
        return RowKey::Sideways;
    default:
        return std::nullopt;
    }
}

std::optional<ScrollRequest> scrollRequestOf(WPARAM request) {
    switch (LOWORD(request)) {
    case SB_LINEUP:
        return ScrollRequest::LineUp;
    case SB_LINEDOWN:
        return ScrollRequest::LineDown;
    case SB_PAGEUP:
        return ScrollRequest::PageUp;
    case SB_PAGEDOWN:
        return ScrollRequest::PageDown;
    case SB_TOP:
        return ScrollRequest::Top;
    case SB_BOTTOM:
        return ScrollRequest::Bottom;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        return ScrollRequest::Thumb;
    default:
        return std::nullopt;
    }
}

}  // namespace

std::size_t Win32TreeControl::pageRows() const {
    const UINT rows = tree_ ? TreeView_GetVisibleCount(tree_) : 0;
    return rows ? rows : 1;
}

void Win32TreeControl::fillWindow() {
    window_.makeAround(pageRows());
    if (window_.heldRows().empty()) return;
    // The folders come first, open, so each row has its parent in the control.
    const auto parentHandle = [this](TreeItem item) {
        const TreeItem parent = items_.parentItem(item);
        return parent ? handleOf(parent) : TVI_ROOT;
    };
    for (const TreeItem folder : window_.foldersAboveHeldRows())
        insertIntoControl(parentHandle(folder), TVI_LAST, folder);
    for (const TreeItem at : window_.heldRows()) insertIntoControl(parentHandle(at), TVI_LAST, at);

    const TreeItem selected = items_.selectedItem();
    if (const HTREEITEM handle = handleOf(selected)) TreeView_SelectItem(tree_, handle);
    TreeView_SelectSetFirstVisible(tree_, handleOf(window_.rowAt(window_.top())));
    followedTop_ = TreeView_GetFirstVisible(tree_);
}

void Win32TreeControl::scrollTo(std::size_t top) {
    const OwnCalls own(*this);
    if (!window_.scrollTo(top, pageRows()) || refillPending_) {
        refill();
        return;
    }
    TreeView_SelectSetFirstVisible(tree_, handleOf(window_.rowAt(window_.top())));
    followedTop_ = TreeView_GetFirstVisible(tree_);
    showWholeList();
}

void Win32TreeControl::scrollIntoView(std::size_t index) {
    if (const std::optional<std::size_t> top = window_.topShowing(index, pageRows())) scrollTo(*top);
}

void Win32TreeControl::showWholeList() {
    if (!tree_ || !windowed_) return;
    const OwnCalls own(*this);
    const std::size_t count = window_.rows().count();
    SCROLLINFO wanted{};
    wanted.cbSize = sizeof(wanted);
    wanted.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    wanted.nMin = 0;
    wanted.nMax = count ? static_cast<int>(count - 1) : 0;
    wanted.nPage = static_cast<UINT>(pageRows());
    wanted.nPos = static_cast<int>(window_.top());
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
        if (const TreeItem item = itemOf(first)) scrollTo(window_.indexOf(item));
    } else if (window_.viewPassesWindow(pageRows())) {
        refill();  // the view grew (a larger popup): the window follows it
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
    scrollIntoView(window_.indexOf(item));
    TreeView_SelectItem(tree_, handleOf(item));
    showWholeList();
}

std::optional<LRESULT> Win32TreeControl::onWindowKey(UINT key) {
    // With Ctrl the control scrolls without moving the selection; with Alt the key is a menu's.
    if (::GetKeyState(VK_CONTROL) < 0 || ::GetKeyState(VK_MENU) < 0) return std::nullopt;
    const std::optional<RowKey> rowKey = rowKeyOf(key);
    if (!rowKey) return std::nullopt;
    const std::optional<RowMove> move = window_.move(*rowKey, items_.selectedItem(), pageRows());
    if (!move) return std::nullopt;
    if (move->scrollFirst) scrollTo(*move->scrollFirst);
    if (move->select) selectRow(move->select);
    if (move->controlGoesOn) return std::nullopt;
    return 0;
}

LRESULT Win32TreeControl::onWindowScroll(WPARAM request) {
    const std::optional<ScrollRequest> wanted = scrollRequestOf(request);
    if (!wanted) return 0;
    long long thumb = static_cast<long long>(window_.top());
    if (*wanted == ScrollRequest::Thumb) {
        SCROLLINFO info{};
        info.cbSize = sizeof(info);
        info.fMask = SIF_TRACKPOS;
        if (::GetScrollInfo(tree_, SB_VERT, &info)) thumb = info.nTrackPos;
    }
    scrollTo(window_.scrollTarget(*wanted, pageRows(), thumb));
    return 0;
}

}  // namespace v3::win32
