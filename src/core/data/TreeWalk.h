#pragma once
// A depth-first walk over tree items that needs no recursion, so deeply nested data
// cannot exhaust the stack.
#include "core/data/TreeControl.h"

namespace v3 {

// Visits `first` and, with `withSiblings`, each following sibling, each one followed by
// its subtree in tree order. `visit(item)` returns whether to go into the item's
// children. The visitor must not add or delete items.
template <typename Visit>
void walkSubtrees(const TreeControl& tree, TreeItem first, bool withSiblings, Visit&& visit) {
    if (!first) return;
    const TreeItem top = tree.parentItem(first);  // the walk never climbs to it
    TreeItem item = first;
    while (item) {
        const TreeItem child = visit(item) ? tree.childItem(item) : TreeItem();
        if (child) {
            item = child;
            continue;
        }
        // Up to the nearest item that has a next sibling inside the walk.
        TreeItem at = item;
        item = nullptr;
        while (at) {
            const TreeItem parent = tree.parentItem(at);
            const bool firstLevel = parent == top;
            if (!firstLevel || withSiblings) {
                if (const TreeItem next = tree.nextSiblingItem(at)) {
                    item = next;
                    break;
                }
            }
            if (firstLevel) break;
            at = parent;
        }
    }
}

}  // namespace v3
