#include "platform/MemoryTree.h"

#include <vector>

namespace v3 {

MemoryTree::Node* MemoryTree::find(TreeItem item) {
    auto it = nodes_.find(item.value());
    return it == nodes_.end() ? nullptr : &it->second;
}

const MemoryTree::Node* MemoryTree::find(TreeItem item) const {
    auto it = nodes_.find(item.value());
    return it == nodes_.end() ? nullptr : &it->second;
}

TreeItem MemoryTree::insertItem(TreeItem parent, TreeItem insertAfter, const Text& text, int image, int selectedImage,
                                DataEntry* data) {
    const bool topLevel = parent == TreeItem::Root;
    Node* parentNode = topLevel ? nullptr : find(parent);
    if (!topLevel && !parentNode) return nullptr;
    std::uintptr_t& first = topLevel ? firstTop_ : parentNode->firstChild;
    std::uintptr_t& last = topLevel ? lastTop_ : parentNode->lastChild;
    const std::uintptr_t parentHandle = topLevel ? 0 : parent.value();

    std::uintptr_t prev = 0;  // the sibling the new item follows; 0 for the first place
    if (insertAfter == TreeItem::Last) {
        prev = last;
    } else if (insertAfter != TreeItem::First) {
        const Node* after = find(insertAfter);
        if (!after || after->parent != parentHandle) return nullptr;
        prev = insertAfter.value();
    }

    const std::uintptr_t handle = nextHandle_++;
    Node node;
    node.parent = parentHandle;
    node.text = text;
    node.image = image;
    node.selectedImage = selectedImage;
    node.data = data;
    node.prev = prev;
    node.next = prev ? nodes_.at(prev).next : first;
    if (node.next) nodes_.at(node.next).prev = handle;
    else last = handle;
    if (prev) nodes_.at(prev).next = handle;
    else first = handle;
    nodes_.emplace(handle, std::move(node));
    return TreeItem(handle);
}

void MemoryTree::unlink(std::uintptr_t handle) {
    Node& node = nodes_.at(handle);
    Node* parent = node.parent ? &nodes_.at(node.parent) : nullptr;
    std::uintptr_t& first = parent ? parent->firstChild : firstTop_;
    std::uintptr_t& last = parent ? parent->lastChild : lastTop_;
    if (node.prev) nodes_.at(node.prev).next = node.next;
    else first = node.next;
    if (node.next) nodes_.at(node.next).prev = node.prev;
    else last = node.prev;
    // The real control shows an item whose last child went as collapsed.
    if (parent && !parent->firstChild) parent->expanded = false;
}

bool MemoryTree::isInSubtree(std::uintptr_t node, std::uintptr_t top) const {
    for (std::uintptr_t at = node; at; at = nodes_.at(at).parent)
        if (at == top) return true;
    return false;
}

bool MemoryTree::deleteItem(TreeItem item) {
    if (item == TreeItem::Root) {
        nodes_.clear();
        firstTop_ = lastTop_ = 0;
        selected_ = nullptr;
        return true;
    }
    if (!find(item)) return false;
    if (selected_ && isInSubtree(selected_.value(), item.value())) selected_ = nullptr;
    unlink(item.value());
    // Iteratively, so a deep tree cannot exhaust the stack.
    std::vector<std::uintptr_t> pending{item.value()};
    while (!pending.empty()) {
        const std::uintptr_t handle = pending.back();
        pending.pop_back();
        for (std::uintptr_t child = nodes_.at(handle).firstChild; child; child = nodes_.at(child).next)
            pending.push_back(child);
        nodes_.erase(handle);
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
    for (const Node* at = node; at; at = at->parent ? &nodes_.at(at->parent) : nullptr)
        if (at->next) return TreeItem(at->next);
    return nullptr;
}

Text MemoryTree::itemText(TreeItem item) const {
    const Node* node = find(item);
    return node ? node->text : Text();
}

bool MemoryTree::setItemText(TreeItem item, const Text& text) {
    Node* node = find(item);
    if (!node) return false;
    node->text = text;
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
    node->image = image;
    node->selectedImage = selectedImage;
    return true;
}

DataEntry* MemoryTree::itemData(TreeItem item) const {
    const Node* node = find(item);
    return node ? node->data : nullptr;
}

bool MemoryTree::expand(TreeItem item, bool expanded) {
    Node* node = find(item);
    if (!node || !node->firstChild) return false;
    node->expanded = expanded;
    if (!expanded && selected_ && selected_ != item && isInSubtree(selected_.value(), item.value())) selected_ = item;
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
    if (!ensureVisible(item)) return false;
    selected_ = item;
    return true;
}

bool MemoryTree::ensureVisible(TreeItem item) {
    const Node* node = find(item);
    if (!node) return false;
    for (std::uintptr_t at = node->parent; at; at = nodes_.at(at).parent) nodes_.at(at).expanded = true;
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

void MemoryTree::lockUpdates() {
    locked_ = true;
    ++lockCount_;
}

void MemoryTree::unlockUpdates() { locked_ = false; }

void MemoryTree::loadIcons(const Text& iconFile, const Text& folder) {
    if (hasImages_) return;
    hasImages_ = true;
    iconFile_ = iconFile;
}

}  // namespace v3
