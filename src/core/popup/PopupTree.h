#pragma once
// Decisions of the popup tree window that do not need a window: which item the keys
// move to, how the tree is prepared for each popup, the opacity and the border.
#include <functional>
#include <optional>
#include <vector>

#include "platform/TreeControl.h"
#include "platform/Types.h"

namespace v3 {

class CVrilo3Tree;

// Steps of showing the popup on its tree: the selection (the first top-level item
// unless it is kept), folders collapsed unless they are kept, the start item expanded,
// and a kept selection brought into view when `outOfView` says it is not.
void preparePopupTree(CVrilo3Tree& tree, bool keepSelection, bool keepFolders, TreeItem expandItem,
                      const std::function<bool(TreeItem)>& outOfView);

// Space: the next visible item, after the last one the first top-level item.
TreeItem nextVisibleWrapping(const TreeControl& control, TreeItem item);
// Shift+Space: the previous visible item, before the first one the last visible item.
TreeItem previousVisibleWrapping(const TreeControl& control, TreeItem item);
// The previous visible item; null for the first.
TreeItem previousVisible(const TreeControl& control, TreeItem item);
// Ctrl+Space after marking: with `backward` the previous visible item, else the next
// sibling or, without one, the next visible item; null when there is none.
TreeItem itemAfterMark(const TreeControl& control, TreeItem item, bool backward);
// Shift+Down / Shift+Up: the next (previous) visible item that has children; null when none.
TreeItem visibleFolderFrom(const TreeControl& control, TreeItem item, bool down);
// Shift+Left: collapses each ancestor from the nearest outward; returns the top-level
// ancestor (the item itself at the top level).
TreeItem collapseAncestors(TreeControl& control, TreeItem item);

// The layered window's alpha for treeview.opacity; nothing for an opaque window.
std::optional<int> opacityAlpha(int opacity);

// One line of the popup's painted border: a polyline of three points in the shade
// `shade` (0 the border colour, 1 lighter by 1.2, 2 darker by 0.8).
struct BorderLine {
    int shade;
    Point from;
    Point corner;
    Point to;
    friend bool operator==(const BorderLine&, const BorderLine&) = default;
};
inline constexpr int BORDER_BASE = 0;
inline constexpr int BORDER_LIGHT = 1;
inline constexpr int BORDER_DARK = 2;

// The three-pixel bevelled border of a window of `rect` (at origin 0,0).
std::vector<BorderLine> borderLines(const Rect& rect);

}  // namespace v3
