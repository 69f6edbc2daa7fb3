#include "platform/TreeRows.h"

#include <algorithm>

namespace v3 {

namespace {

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

std::size_t TreeRows::count() const {
    if (count_) return *count_;
    std::size_t count = 0;
    for (TreeItem at = items_.rootItem(); at; at = next(at)) ++count;
    count_ = count;
    return count;
}

bool TreeRows::isRow(TreeItem item) const {
    for (TreeItem parent = items_.parentItem(item); parent; parent = items_.parentItem(parent))
        if (!items_.isExpanded(parent)) return false;
    return true;
}

TreeItem TreeRows::next(TreeItem item) const { return items_.nextVisibleItem(item); }

TreeItem TreeRows::previous(TreeItem item) const {
    const TreeItem previous = items_.prevSiblingItem(item);
    return previous ? lastRowWithin(items_, previous) : items_.parentItem(item);
}

TreeItem TreeRows::last() const { return lastRowWithin(items_, lastSibling(items_, items_.rootItem())); }

std::size_t TreeRows::indexOf(TreeItem item) const {
    std::size_t index = 0;
    for (TreeItem at = items_.rootItem(); at && at != item; at = next(at)) ++index;
    return index;
}

TreeItem TreeRows::at(std::size_t index) const {
    TreeItem at = items_.rootItem();
    for (std::size_t i = 0; at && i < index; ++i) at = next(at);
    return at;
}

std::vector<TreeItem> TreeRows::foldersAbove(TreeItem item) const {
    std::vector<TreeItem> path;
    for (TreeItem parent = items_.parentItem(item); parent; parent = items_.parentItem(parent)) path.push_back(parent);
    std::reverse(path.begin(), path.end());
    return path;
}

std::size_t TreeRows::rowsOpening(TreeItem folder, std::size_t atMost) const {
    std::size_t added = 0;
    std::vector<TreeItem> pending{folder};
    while (!pending.empty()) {
        const TreeItem parent = pending.back();
        pending.pop_back();
        for (TreeItem child = items_.childItem(parent); child; child = items_.nextSiblingItem(child)) {
            if (++added > atMost) return added;
            if (items_.isExpanded(child)) pending.push_back(child);
        }
    }
    return added;
}

}  // namespace v3
