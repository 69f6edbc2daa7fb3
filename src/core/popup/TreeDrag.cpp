#include "core/popup/TreeDrag.h"

#include <utility>

#include "core/data/Vrilo3Tree.h"

namespace v3 {

// For a row from 100 to 118, a data item splits at 109. A closed folder takes "before" above 106,
// "after" below 112 and "into" between. An open folder with children has no "after" zone, since
// that place lies below its children.
DropPlace dropPlaceFor(bool isFolder, bool openWithChildren, int rowTop, int rowBottom, int y) {
    const int height = rowBottom - rowTop;
    if (!isFolder) return y < rowTop + height / 2 ? DROP_BEFORE : DROP_AFTER;
    if (y < rowTop + height / 3) return DROP_BEFORE;
    if (openWithChildren) return DROP_INTO;
    return y > rowBottom - height / 3 ? DROP_AFTER : DROP_INTO;
}

void TreeDrag::begin(TreeItem item) {
    item_ = item;
    target_ = nullptr;
    place_ = DROP_AFTER;
    tree_.control().selectItem(nullptr);
}

TreeDrag::Feedback TreeDrag::moveOver(TreeItem hit, int rowTop, int rowBottom, int y, std::uint64_t nowMs) {
    TreeControl& control = tree_.control();
    if (!hit) {
        control.selectItem(nullptr);
        target_ = nullptr;
        return {nullptr, place_};
    }
    if (hit != target_) hoverStart_ = nowMs;
    target_ = hit;
    DataEntry* entry = tree_.entryOf(hit);
    const bool isFolder = entry && entry->isFolder();
    const bool hasChildren = control.itemHasChildren(hit);
    if (isFolder && hasChildren && !(entry->kind & KIND_EXPANDED) && nowMs - hoverStart_ >= DRAG_HOVER_EXPAND_MS) {
        control.expand(hit, true);
        entry->kind = static_cast<std::uint8_t>(entry->kind | KIND_EXPANDED);
        tree_.noteChange();
    }
    const bool open = isFolder && hasChildren && (entry->kind & KIND_EXPANDED);
    place_ = dropPlaceFor(isFolder, open, rowTop, rowBottom, y);
    control.selectItem(place_ == DROP_INTO ? hit : TreeItem());
    return {hit, place_};
}

TreeItem TreeDrag::drop() {
    // The drag state is cleared before the move, so a second drop without a new begin does
    // nothing.
    const TreeItem item = std::exchange(item_, TreeItem());
    const TreeItem target = std::exchange(target_, TreeItem());
    const DropPlace place = std::exchange(place_, DROP_NONE);
    return moveTreeItem(tree_, item, target, place);
}

bool canDropOn(const CVrilo3Tree& tree, TreeItem item, TreeItem target) {
    // An item cannot go onto itself or into its own subtree, because the original is deleted after
    // the copy.
    return item && target && item != target && !tree.isAncestor(item, target);
}

namespace {

// The item a drop at `place` by `target` puts the dragged item under (TreeItem::Root: the
// top level).
TreeItem dropParent(const CVrilo3Tree& tree, TreeItem target, DropPlace place) {
    const DataEntry* onto = tree.entryOf(target);
    if (onto && onto->isFolder() && place == DROP_INTO) return target;
    const TreeItem up = tree.control().parentItem(target);
    return up ? up : TreeItem::Root;
}

}  // namespace

bool TreeDrag::dropFits(const CVrilo3Tree& tree, TreeItem item, TreeItem target, DropPlace place) {
    if (!canDropOn(tree, item, target) || place == DROP_NONE) return true;
    return tree.fitsUnder(dropParent(tree, target, place), item);
}

TreeItem moveTreeItem(CVrilo3Tree& tree, TreeItem item, TreeItem target, DropPlace place) {
    if (!canDropOn(tree, item, target) || place == DROP_NONE) return nullptr;
    if (!TreeDrag::dropFits(tree, item, target, place)) return nullptr;  // the file would not read again
    TreeControl& control = tree.control();
    DataEntry* moved = tree.entryOf(item);
    if (!moved || !tree.entryOf(target)) return nullptr;

    const TreeItem parent = dropParent(tree, target, place);
    TreeItem after = TreeItem::First;
    if (parent != target) {
        if (place == DROP_AFTER) after = target;
        else if (const TreeItem previous = control.prevSiblingItem(target)) after = previous;
    }
    int image = 0;
    int selectedImage = 0;
    control.itemImages(item, image, selectedImage);
    const TreeItem made = control.insertItem(parent, after, control.itemText(item), image, selectedImage, moved);
    if (!made) return nullptr;
    const DataEntry* parentEntry = parent == TreeItem::Root ? nullptr : tree.entryOf(parent);
    moved->parentId = parentEntry ? parentEntry->id : TOP_LEVEL_PARENT;
    tree.noteChange();

    tree.copyChildren(item, made);
    tree.deleteChildren(item);
    tree.setMarkRecursive(item, false);
    tree.itemLeaving(item);
    control.deleteItem(item);  // the record lives on in the new item
    // A folder that was open stays open in its new place, as its flag says.
    if (moved->isFolder() && (moved->kind & KIND_EXPANDED)) control.expand(made, true);
    control.selectItem(made);
    return made;
}

}  // namespace v3
