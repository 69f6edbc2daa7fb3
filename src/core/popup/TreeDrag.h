#pragma once
// Moving an item of the popup's tree by drag and drop: where a drop would put it, when a
// folder under the pointer opens by itself, and the move. The window only hit-tests,
// draws the drag image and the insert mark this tells it.
#include <cstdint>

#include "platform/TreeControl.h"

namespace v3 {

class CVrilo3Tree;

// Where a drop puts the dragged item relative to the item under the pointer.
enum DropPlace : int {
    DROP_NONE = 0,  // no drag in progress
    DROP_BEFORE = 1,
    DROP_INTO = 2,  // first inside a folder
    DROP_AFTER = 3,
};

// The place for a pointer at `y` over a row from `rowTop` to `rowBottom`: a folder's
// upper and lower thirds put the item before and after it, its middle third into it; an
// open folder with children takes everything below its upper third (the item would land
// among its children anyway). A data item's upper half is before it, the lower half after.
DropPlace dropPlaceFor(bool isFolder, bool openWithChildren, int rowTop, int rowBottom, int y);

// How long the pointer rests on a closed folder before the drag opens it.
inline constexpr std::uint64_t DRAG_HOVER_EXPAND_MS = 1000;

class TreeDrag {
public:
    explicit TreeDrag(CVrilo3Tree& tree) : tree_(tree) {}

    bool active() const { return place_ != DROP_NONE; }
    TreeItem item() const { return item_; }
    TreeItem target() const { return target_; }
    DropPlace place() const { return place_; }

    // Starts dragging `item`: nothing is selected while the pointer finds a target.
    void begin(TreeItem item);

    // What the window shows for the pointer over `hit` (null: empty space) at `y`, in the
    // row `rowTop`..`rowBottom`, at `nowMs`: with DROP_INTO the target is selected, with
    // DROP_BEFORE or DROP_AFTER the window sets its insert mark there, without a target
    // it removes it. A closed folder with children opens once the pointer has rested on
    // it for DRAG_HOVER_EXPAND_MS.
    struct Feedback {
        TreeItem target;
        DropPlace place;
    };
    Feedback moveOver(TreeItem hit, int rowTop, int rowBottom, int y, std::uint64_t nowMs);

    // Whether dropping now keeps the tree within MAX_FOLDER_DEPTH folders: a drop that
    // does not is refused, and the window says why.
    bool dropFits() const { return dropFits(tree_, item_, target_, place_); }

    // Ends the drag. A drop onto a target outside the dragged subtree moves the item and
    // returns its new handle (selected); onto itself, its subtree or empty space nothing
    // happens and the result is null.
    TreeItem drop();

    // Whether `item` with its subtree, dropped at `place` by `target`, lies inside no more
    // than MAX_FOLDER_DEPTH folders; true for drops that place nothing.
    static bool dropFits(const CVrilo3Tree& tree, TreeItem item, TreeItem target, DropPlace place);

private:
    CVrilo3Tree& tree_;
    DropPlace place_ = DROP_NONE;
    TreeItem item_;
    TreeItem target_;
    std::uint64_t hoverStart_ = 0;
};

// Whether `item` may be dropped on `target`: not onto itself, its subtree or nothing.
bool canDropOn(const CVrilo3Tree& tree, TreeItem item, TreeItem target);

// Moves `item` to `place` relative to `target`: a new tree item for the same record (it
// keeps its id), its children copied under it with new records and deleted from the old
// place, the marks of the old subtree cleared, the old item removed. Returns the new
// item, selected; null when the move is refused (also when it would nest folders deeper
// than MAX_FOLDER_DEPTH) or the item cannot be inserted.
TreeItem moveTreeItem(CVrilo3Tree& tree, TreeItem item, TreeItem target, DropPlace place);

}  // namespace v3
