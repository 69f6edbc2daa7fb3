#pragma once
// A depth-first walk over tree items that needs no recursion, so deeply nested data
// cannot exhaust the stack.
#include "platform/TreeControl.h"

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

namespace v3 {

// Visits `first`, each following sibling and all their descendants, children before
// their parent and siblings in tree order, without recursion. `visit(item)` may delete
// the item it is given (whose subtree it has seen already), but no other item.
template <typename Visit>
void walkChildrenFirst(const TreeControl& tree, TreeItem first, Visit&& visit) {
    if (!first) return;
    const TreeItem top = tree.parentItem(first);  // the walk never climbs to it
    const auto deepestFirstChild = [&tree](TreeItem item) {
        for (TreeItem child = tree.childItem(item); child; child = tree.childItem(item)) item = child;
        return item;
    };
    for (TreeItem item = deepestFirstChild(first); item;) {
        const TreeItem next = tree.nextSiblingItem(item);
        const TreeItem parent = tree.parentItem(item);
        visit(item);
        if (next) item = deepestFirstChild(next);
        else item = parent != top ? parent : TreeItem();
    }
}

}  // namespace v3
