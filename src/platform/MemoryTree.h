#pragma once
// A TreeControl kept in memory: the tests' tree view, and a windowless tree for tools.
// It follows the real control where the data tree depends on it (subtree deletion,
// insertion places, visible walk, selection that expands ancestors, collapse that
// pulls the selection up) and keeps handles unique for its whole life.
#include <cstdint>
#include <deque>
#include <unordered_map>

#include "platform/TreeControl.h"

namespace v3 {

class MemoryTree : public TreeControl {
public:
    TreeItem insertItem(TreeItem parent, TreeItem insertAfter, const Text& text, int image, int selectedImage,
                        DataEntry* data) override;
    bool deleteItem(TreeItem item) override;

    TreeItem parentItem(TreeItem item) const override;
    TreeItem childItem(TreeItem item) const override;
    TreeItem nextSiblingItem(TreeItem item) const override;
    TreeItem prevSiblingItem(TreeItem item) const override;
    TreeItem rootItem() const override;
    bool itemHasChildren(TreeItem item) const override;
    TreeItem firstVisibleItem() const override;
    TreeItem nextVisibleItem(TreeItem item) const override;

    Text itemText(TreeItem item) const override;
    bool setItemText(TreeItem item, const Text& text) override;
    bool itemImages(TreeItem item, int& image, int& selectedImage) const override;
    bool setItemImages(TreeItem item, int image, int selectedImage) override;
    DataEntry* itemData(TreeItem item) const override;
    void readLabelsFromRecords(TitleOf titleOf) override { titleOf_ = titleOf; }

    bool expand(TreeItem item, bool expanded) override;
    bool isExpanded(TreeItem item) const override;

    bool selectItem(TreeItem item) override;
    TreeItem selectedItem() const override { return selected_; }
    bool ensureVisible(TreeItem item) override;

    void enableCheckBoxes() override { checkBoxes_ = true; }
    bool hasCheckBoxes() const override { return checkBoxes_; }
    bool setCheck(TreeItem item, bool checked) override;
    bool isChecked(TreeItem item) const override;

    void lockUpdates() override;
    void unlockUpdates() override;

    // The first call makes the images; later calls change nothing, as with the real control.
    void loadIcons(const Text& iconFile, const Text& folder) override;

    // ---- For tests
    bool isValid(TreeItem item) const { return find(item) != nullptr; }
    std::size_t itemCount() const { return live_; }
    bool checkBoxesEnabled() const { return checkBoxes_; }
    bool updatesLocked() const { return locked_; }
    int lockCount() const { return lockCount_; }  // how many times drawing was stopped
    // Where the item images came from; empty until loadIcons.
    const Text& iconFileLoaded() const { return iconFile_; }
    bool hasImages() const { return hasImages_; }

private:
    // Links hold handles in 32 bits, which halves them: a tree takes no more than 2^32 - 1
    // insertions in its life (after that insertItem fails), far beyond any data file.
    using Link = std::uint32_t;
    static constexpr std::uintptr_t kLastHandle = 0xFFFFFFFFu;

    // 40 bytes: with 100,000 items every byte here is 100 KB. Image indexes of an image
    // list fit 16 bits; a label of the item's own is kept aside (ownLabels_), as most
    // labels are their record's title.
    struct Node {
        Link parent = 0;  // 0 at the top level
        Link firstChild = 0;
        Link lastChild = 0;
        Link next = 0;
        Link prev = 0;
        std::int16_t image = 0;
        std::int16_t selectedImage = 0;
        bool expanded = false;
        bool checked = false;
        bool alive = false;
        bool ownLabel = false;  // the label is in ownLabels_, not the record's title
        DataEntry* data = nullptr;
    };
    static_assert(sizeof(void*) > 8 || sizeof(Node) <= 40, "a node is paid for once per item");

    Node* find(TreeItem item);
    const Node* find(TreeItem item) const;
    // The node of a handle known to be alive.
    Node& at(std::uintptr_t handle) { return slots_[handle - firstSlotHandle_]; }
    const Node& at(std::uintptr_t handle) const { return slots_[handle - firstSlotHandle_]; }
    // The handle the next insertion takes: after every slot, dead ones included.
    std::uintptr_t nextHandle() const { return firstSlotHandle_ + slots_.size(); }
    bool isInSubtree(Link node, Link top) const;
    void setLabel(Link handle, const Text& text);
    void unlink(Link handle);

    // The nodes in the order of their handles, from firstSlotHandle_ on (a deleted one stays
    // as a dead slot, so handles are never reused): no allocation per item, which with
    // 100,000 items is most of their memory. A deque, as it grows without a spare half.
    std::deque<Node> slots_;
    std::unordered_map<Link, Text> ownLabels_;
    std::uintptr_t firstSlotHandle_ = 1;
    std::size_t live_ = 0;
    Link firstTop_ = 0;
    Link lastTop_ = 0;
    TreeItem selected_;
    TitleOf titleOf_ = nullptr;
    bool checkBoxes_ = false;
    bool locked_ = false;
    int lockCount_ = 0;
    bool hasImages_ = false;
    Text iconFile_;
};

}  // namespace v3
