/*
 * Keeps a tree of items in one growing row of slots, where a handle is the slot's position plus
 * firstSlotHandle_. Parent, end children and neighbours are stored as handles too, with 0 for
 * none. Handles passed in by callers go through find, which turns down dead and out-of-range ones;
 * the stored links go straight to at, which checks nothing, so insertion and deletion must keep
 * them exact. Expansion and selection are tied together: selecting an item opens its ancestors,
 * and closing a folder takes over a selection beneath it.
 */
#include "platform/MemoryTree.h"

#include <vector>

namespace v3 {

MemoryTree::Node* MemoryTree::find(TreeItem item) {
    return const_cast<Node*>(static_cast<const MemoryTree&>(*this).find(item));
}

// The lower bound is tested first, since the unsigned subtraction would otherwise wrap. Once five
// slots have been dropped by deleting the root, firstSlotHandle_ is 6, so an old handle 3 finds
// nothing.
const MemoryTree::Node* MemoryTree::find(TreeItem item) const {
    const std::uintptr_t handle = item.value();
    if (handle < firstSlotHandle_ || handle - firstSlotHandle_ >= slots_.size()) return nullptr;
    const Node& node = slots_[handle - firstSlotHandle_];
    return node.alive ? &node : nullptr;
}

// Everything that can be refused is checked before a slot is added, so a null result leaves the
// tree as it was.
TreeItem MemoryTree::insertItem(TreeItem parent, TreeItem insertAfter, const Text& text, int image, int selectedImage,
                                DataEntry* data) {
    const bool topLevel = parent == TreeItem::Root;
    if (!topLevel && !find(parent)) return nullptr;
    if (nextHandle() > kLastHandle) return nullptr;
    const Link parentHandle = topLevel ? 0 : static_cast<Link>(parent.value());

    Link prev = 0;  // the sibling the new item follows; 0 for the first place
    if (insertAfter == TreeItem::Last) {
        prev = topLevel ? lastTop_ : at(parentHandle).lastChild;
    } else if (insertAfter != TreeItem::First) {
        const Node* after = find(insertAfter);
        // A sibling under another parent is refused: following it would thread the new item into
        // the wrong chain.
        if (!after || after->parent != parentHandle) return nullptr;
        prev = static_cast<Link>(insertAfter.value());
    }

    const Link handle = static_cast<Link>(nextHandle());
    Node& node = slots_.emplace_back();  // a deque: the references into the others stay valid
    node.alive = true;
    node.parent = parentHandle;
    node.image = static_cast<std::int16_t>(image);
    node.selectedImage = static_cast<std::int16_t>(selectedImage);
    node.data = data;
    // Needs node.data already set, since the label is compared with that record's title.
    setLabel(handle, text);
    node.prev = prev;
    ++live_;

    Link& first = topLevel ? firstTop_ : at(parentHandle).firstChild;
    Link& last = topLevel ? lastTop_ : at(parentHandle).lastChild;
    // Read before any neighbour is changed. With top items 1 and 2, inserting after 1 makes item 3
    // with prev 1 and next 2; both neighbours then point to 3, and lastTop_ stays 2.
    const Link next = prev ? at(prev).next : first;
    node.next = next;
    if (next) at(next).prev = handle;
    else last = handle;
    if (prev) at(prev).next = handle;
    else first = handle;
    return TreeItem(handle);
}

// Closes the gap among the siblings and moves the parent's end links, or the top level's, when the
// item stood at an end. The item's own links and children stay, so deleteItem can still walk down
// from it.
void MemoryTree::unlink(Link handle) {
    Node& node = at(handle);
    Node* parent = node.parent ? &at(node.parent) : nullptr;
    Link& first = parent ? parent->firstChild : firstTop_;
    Link& last = parent ? parent->lastChild : lastTop_;
    if (node.prev) at(node.prev).next = node.next;
    else first = node.next;
    if (node.next) at(node.next).prev = node.prev;
    else last = node.prev;
    // The real control shows an item whose last child went as collapsed.
    if (parent && !parent->firstChild) parent->expanded = false;
}

// Climbs the parent links from `node`; an item counts as inside its own subtree.
bool MemoryTree::isInSubtree(Link node, Link top) const {
    for (Link at = node; at; at = this->at(at).parent)
        if (at == top) return true;
    return false;
}

bool MemoryTree::deleteItem(TreeItem item) {
    if (item == TreeItem::Root) {
        // Later handles go on counting, so an old one never names a new item.
        firstSlotHandle_ = nextHandle();
        slots_.clear();
        ownLabels_.clear();
        live_ = 0;
        firstTop_ = lastTop_ = 0;
        selected_ = nullptr;
        return true;
    }
    if (!find(item)) return false;
    const Link top = static_cast<Link>(item.value());
    // Done while the parent links still exist, as the test climbs them from the selected item.
    if (selected_ && isInSubtree(static_cast<Link>(selected_.value()), top)) selected_ = nullptr;
    unlink(top);
    // Iteratively, so a deep tree cannot exhaust the stack.
    std::vector<Link> pending{top};
    while (!pending.empty()) {
        const Link handle = pending.back();
        pending.pop_back();
        // The children are collected before this slot is wiped, which loses firstChild. Their own
        // next links are still whole, because a child is wiped only when it is popped later.
        for (Link child = at(handle).firstChild; child; child = at(child).next) pending.push_back(child);
        if (at(handle).ownLabel) ownLabels_.erase(handle);
        at(handle) = Node();
        --live_;
    }
    return true;
}

TreeItem MemoryTree::parentItem(TreeItem item) const {
    const Node* node = find(item);
    return node && node->parent ? TreeItem(node->parent) : TreeItem();
}

TreeItem MemoryTree::childItem(TreeItem item) const {
    if (item == TreeItem::Root) return firstTop_ ? TreeItem(firstTop_) : TreeItem();
    const Node* node = find(item);
    return node && node->firstChild ? TreeItem(node->firstChild) : TreeItem();
}

TreeItem MemoryTree::nextSiblingItem(TreeItem item) const {
    const Node* node = find(item);
    return node && node->next ? TreeItem(node->next) : TreeItem();
}

TreeItem MemoryTree::prevSiblingItem(TreeItem item) const {
    const Node* node = find(item);
    return node && node->prev ? TreeItem(node->prev) : TreeItem();
}

TreeItem MemoryTree::rootItem() const { return firstTop_ ? TreeItem(firstTop_) : TreeItem(); }

bool MemoryTree::itemHasChildren(TreeItem item) const {
    if (item == TreeItem::Root) return firstTop_ != 0;
    const Node* node = find(item);
    return node && node->firstChild != 0;
}

TreeItem MemoryTree::firstVisibleItem() const { return rootItem(); }

TreeItem MemoryTree::nextVisibleItem(TreeItem item) const {
    const Node* node = find(item);
    if (!node) return nullptr;
    if (node->expanded && node->firstChild) return TreeItem(node->firstChild);
    // With no open children to enter, climbs until some ancestor, or the item itself, has a next
    // sibling. From the last child of folder 1, whose next sibling is 5, the walk goes to 5; from
    // the very last row it ends in null.
    for (const Node* walk = node; walk; walk = walk->parent ? &at(walk->parent) : nullptr)
        if (walk->next) return TreeItem(walk->next);
    return nullptr;
}

// Stores the text only when it differs from the record's title. An item without its own label
// shows the title as it is at the time of reading, so a later change of the record shows without
// another call.
void MemoryTree::setLabel(Link handle, const Text& text) {
    Node& node = at(handle);
    node.ownLabel = !(titleOf_ && node.data && titleOf_(*node.data) == text);
    if (node.ownLabel) ownLabels_[handle] = text;
    else ownLabels_.erase(handle);
}

Text MemoryTree::itemText(TreeItem item) const {
    const Node* node = find(item);
    if (!node) return Text();
    // When ownLabel is false, setLabel has found both titleOf_ and the data present, so neither is
    // tested again here.
    return node->ownLabel ? ownLabels_.at(static_cast<Link>(item.value())) : titleOf_(*node->data);
}

bool MemoryTree::setItemText(TreeItem item, const Text& text) {
    if (!find(item)) return false;
    setLabel(static_cast<Link>(item.value()), text);
    return true;
}

bool MemoryTree::itemImages(TreeItem item, int& image, int& selectedImage) const {
    const Node* node = find(item);
    if (!node) return false;
    image = node->image;
    selectedImage = node->selectedImage;
    return true;
}

bool MemoryTree::setItemImages(TreeItem item, int image, int selectedImage) {
    Node* node = find(item);
    if (!node) return false;
    node->image = static_cast<std::int16_t>(image);
    node->selectedImage = static_cast<std::int16_t>(selectedImage);
    return true;
}

DataEntry* MemoryTree::itemData(TreeItem item) const {
    const Node* node = find(item);
    return node ? node->data : nullptr;
}

// An item without children is refused, whichever way it was to go.
bool MemoryTree::expand(TreeItem item, bool expanded) {
    Node* node = find(item);
    if (!node || !node->firstChild) return false;
    node->expanded = expanded;
    // A selection below a closing folder would be hidden, so it moves up to the folder; a
    // selection on the folder itself or elsewhere stays.
    if (!expanded && selected_ && selected_ != item &&
        isInSubtree(static_cast<Link>(selected_.value()), static_cast<Link>(item.value())))
        selected_ = item;
    return true;
}

bool MemoryTree::isExpanded(TreeItem item) const {
    const Node* node = find(item);
    return node && node->expanded && node->firstChild;
}

bool MemoryTree::selectItem(TreeItem item) {
    if (!item) {
        selected_ = nullptr;
        return true;
    }
    // Opens the ancestors first and doubles as the check that the item exists; a failed call keeps
    // the old selection.
    if (!ensureVisible(item)) return false;
    selected_ = item;
    return true;
}

bool MemoryTree::ensureVisible(TreeItem item) {
    const Node* node = find(item);
    if (!node) return false;
    // Only the ancestors are opened; the item's own state is left alone.
    for (Link parent = node->parent; parent; parent = at(parent).parent) at(parent).expanded = true;
    return true;
}

bool MemoryTree::setCheck(TreeItem item, bool checked) {
    Node* node = find(item);
    if (!node) return false;
    node->checked = checked;
    return true;
}

bool MemoryTree::isChecked(TreeItem item) const {
    const Node* node = find(item);
    return node && node->checked;
}

// Locks do not nest: one unlockUpdates ends however many came before, while lockCount_ only goes
// up.
void MemoryTree::lockUpdates() {
    locked_ = true;
    ++lockCount_;
}

void MemoryTree::unlockUpdates() { locked_ = false; }

void MemoryTree::loadIcons(const Text& iconFile, const Text& /*folder*/) {
    if (hasImages_) return;
    hasImages_ = true;
    iconFile_ = iconFile;
}

}  // namespace v3
