#pragma once
// The rows of an in-memory tree: every item a user can reach through its open folders, in
// order. What a tree view that holds only part of them in its control goes by.
#include <cstddef>
#include <optional>
#include <vector>

#include "platform/MemoryTree.h"

namespace v3 {

class TreeRows {
public:
    explicit TreeRows(const MemoryTree& items) : items_(items) {}

    // The rows changed (a folder opened or closed, a row added or deleted): counted anew.
    void changed() { count_.reset(); }
    std::size_t count() const;

    // Whether the item is a row: every folder above it is open.
    bool isRow(TreeItem item) const;
    // The row after `item`, before it, and the last one; null where there is none.
    TreeItem next(TreeItem item) const;
    TreeItem previous(TreeItem item) const;
    TreeItem last() const;
    // By walking from the first row: a row's index, and the row at an index (null past the end).
    std::size_t indexOf(TreeItem item) const;
    TreeItem at(std::size_t index) const;

    // The folders `item` is in, the outermost first.
    std::vector<TreeItem> foldersAbove(TreeItem item) const;
    // The rows opening `folder` would add (its children and what its open folders show),
    // counted up to one past `atMost`.
    std::size_t rowsOpening(TreeItem folder, std::size_t atMost) const;

private:
    const MemoryTree& items_;
    mutable std::optional<std::size_t> count_;
};

}  // namespace v3
