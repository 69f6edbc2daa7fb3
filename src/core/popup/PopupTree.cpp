#include "core/popup/PopupTree.h"

#include "core/data/Vrilo3Tree.h"

namespace v3 {

void preparePopupTree(CVrilo3Tree& tree, bool keepSelection, bool keepFolders, TreeItem expandItem,
                      const std::function<bool(TreeItem)>& outOfView) {
    TreeControl& control = tree.control();
    // Read before anything changes, because both the new selection and the collapsing can replace
    // it.
    const TreeItem selected = control.selectedItem();
    const TreeItem first = control.rootItem();
    if (!keepSelection) control.selectItem(first);
    if (!keepFolders) {
        tree.collapseAll(first);
        // Collapsing may have moved the selection off an item inside a folder, so the saved one is
        // selected again. The start item is expanded last, or the collapse would close it.
        if (keepSelection) control.selectItem(selected);
        if (expandItem) control.expand(expandItem, true);
        return;
    }
    if (expandItem) {
        control.expand(expandItem, true);
    } else if (selected && outOfView(selected)) {
        control.ensureVisible(selected);
    }
}

TreeItem nextVisibleWrapping(const TreeControl& control, TreeItem item) {
    const TreeItem next = control.nextVisibleItem(item);
    return next ? next : control.rootItem();
}

// Walks from the top and remembers the item before the match. If `item` is not met on the walk,
// the result is the last visible item.
TreeItem previousVisible(const TreeControl& control, TreeItem item) {
    TreeItem previous = nullptr;
    for (TreeItem walk = control.rootItem(); walk && walk != item; walk = control.nextVisibleItem(walk))
        previous = walk;
    return previous;
}

TreeItem previousVisibleWrapping(const TreeControl& control, TreeItem item) {
    // Null means `item` is the first, so a second walk finds the last: with A, B, C visible, A
    // leads to C. A single item leads to itself.
    if (const TreeItem previous = previousVisible(control, item)) return previous;
    TreeItem last = nullptr;
    for (TreeItem walk = control.rootItem(); walk; walk = control.nextVisibleItem(walk)) last = walk;
    return last;
}

TreeItem itemAfterMark(const TreeControl& control, TreeItem item, bool backward) {
    if (backward) return previousVisible(control, item);
    // The sibling comes first so that marking an open folder steps over its children.
    if (const TreeItem sibling = control.nextSiblingItem(item)) return sibling;
    return control.nextVisibleItem(item);
}

TreeItem visibleFolderFrom(const TreeControl& control, TreeItem item, bool down) {
    if (down) {
        for (TreeItem walk = control.nextVisibleItem(item); walk; walk = control.nextVisibleItem(walk))
            if (control.itemHasChildren(walk)) return walk;
        return nullptr;
    }
    // The last folder before the item, in one walk from the top: stepping back one
    // visible item at a time would walk from the top again for every step.
    TreeItem folder = nullptr;
    // With F1, a, F2, b visible and `item` b, `folder` becomes F1, then F2, and F2 is returned.
    for (TreeItem walk = control.rootItem(); walk && walk != item; walk = control.nextVisibleItem(walk))
        if (control.itemHasChildren(walk)) folder = walk;
    return folder;
}

TreeItem collapseAncestors(TreeControl& control, TreeItem item) {
    TreeItem top = item;
    for (TreeItem parent = control.parentItem(item); parent; parent = control.parentItem(parent)) {
        control.expand(parent, false);
        top = parent;
    }
    return top;
}

std::optional<int> opacityAlpha(int opacity) {
    if (opacity >= 100) return std::nullopt;
    // Integer division rounds down: 50 gives 127 and 99 gives 252. Negative values count as 0.
    return (opacity < 0 ? 0 : opacity) * 255 / 100;
}

std::vector<BorderLine> borderLines(const Rect& r) {
    std::vector<BorderLine> lines;
    // Bottom and right edges, from the outside in: dark, light, base.
    const int bottomRightShades[] = {BORDER_DARK, BORDER_LIGHT, BORDER_BASE};
    for (int c = 1; c <= 3; ++c)
        lines.push_back({bottomRightShades[c - 1],
                         {r.left + c, r.bottom - c},
                         {r.right - c, r.bottom - c},
                         {r.right - c, r.top + c - 1}});
    // Left and top edges: light, base, dark.
    const int topLeftShades[] = {BORDER_LIGHT, BORDER_BASE, BORDER_DARK};
    for (int i = 0; i <= 2; ++i)
        lines.push_back(
            {topLeftShades[i], {r.left + i, r.bottom - i - 1}, {r.left + i, r.top + i}, {r.right - i, r.top + i}});
    return lines;
}

}  // namespace v3
