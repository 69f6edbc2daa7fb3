#include "core/data/Vrilo3Tree.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

#include "base/Log.h"
#include "base/LogText.h"
#include "core/data/DataOptions.h"
#include "core/data/IdRules.h"
#include "core/data/Titles.h"
#include "core/data/TreeWalk.h"
#include "platform/Platform.h"

namespace v3 {

CVrilo3Tree::CVrilo3Tree(TreeControl& control, Platform& platform) : control_(control), platform_(platform) {
    control_.readLabelsFromRecords([](const DataEntry& entry) -> const Text& { return entry.title; });
}

DataEntry* CVrilo3Tree::entryOf(TreeItem item) const { return item ? control_.itemData(item) : nullptr; }

std::int32_t CVrilo3Tree::now() const { return static_cast<std::int32_t>(platform_.clock().nowUtcSeconds()); }

std::int32_t CVrilo3Tree::newId() {
    const auto isTaken = [this](std::int32_t id) {
        return (!idBatch_ || id <= idBatch_->highest_) && dataList_.containsId(id);
    };
    const std::int32_t id = allocateId(counters_->nextId, isTaken);
    if (idBatch_) idBatch_->highest_ = std::max(idBatch_->highest_, id);
    return id;
}

CVrilo3Tree::IdBatch::IdBatch(CVrilo3Tree& tree, std::optional<std::int32_t> highestId)
    : tree_(tree), outer_(tree.idBatch_), highest_(std::numeric_limits<std::int32_t>::min()) {
    if (outer_) return;  // the outer batch goes on serving
    if (highestId) highest_ = *highestId;
    else
        for (const DataEntry& entry : tree.dataList_) highest_ = std::max(highest_, entry.id);
    tree_.idBatch_ = this;
}

CVrilo3Tree::IdBatch::~IdBatch() {
    if (!outer_) tree_.idBatch_ = nullptr;
}

TreeItem CVrilo3Tree::insertItemFor(TreeItem parent, TreeItem insertAfter, DataEntry& entry) {
    return control_.insertItem(parent, insertAfter, entry.title, imageIndex(entry), selectedImageIndex(entry), &entry);
}

TreeItem CVrilo3Tree::AddData(TreeItem target, const DataEntry& entry, bool asChild) {
    V3_LOG(u"AddData %s %s %d", logText(entry.title), logText(entry.data), entry.kind);
    DataEntry record = entry;
    record.id = newId();
    record.parentId = TOP_LEVEL_PARENT;
    const TreeItem targetParent = target ? control_.parentItem(target) : TreeItem();
    if (target) {
        const DataEntry* parentRecord = asChild ? entryOf(target) : entryOf(targetParent);
        if (parentRecord) record.parentId = parentRecord->id;
    }
    if (record.title.empty()) record.title = makeTitle(record.data, 32);
    record.created = record.modified = now();

    DataEntry& stored = dataList_.append(std::move(record));
    TreeItem item;
    if (!target) item = insertItemFor(TreeItem::Root, TreeItem::First, stored);
    else if (asChild) item = insertItemFor(target, TreeItem::First, stored);
    else item = insertItemFor(targetParent ? targetParent : TreeItem::Root, target, stored);
    if (!item) {
        dataList_.erase(&stored);  // no item may be left without its record, nor a record without an item
        return item;
    }
    noteChange();
    return item;
}

TreeItem CVrilo3Tree::AddFolder(TreeItem target, const Text& name) {
    V3_LOG(u"AddFolder %s", logText(name));
    DataEntry folder;
    folder.kind = KIND_FOLDER;
    folder.title = name;
    const TreeItem item = AddData(target, folder, false);
    if (item) control_.selectItem(item);
    return item;
}

void CVrilo3Tree::DeleteData(TreeItem item) {
    if (!item) return;
    std::vector<TreeItem> subtree;
    walkSubtrees(control_, item, false, [&](TreeItem at) {
        if (const DataEntry* entry = entryOf(at)) V3_LOG(u"DeleteData %s %d", logText(entry->title), entry->kind);
        subtree.push_back(at);
        return true;
    });
    // The items go before their records: a label may be read from its record.
    std::unordered_set<const DataEntry*> records;
    for (TreeItem at : subtree) {
        if (const DataEntry* entry = entryOf(at)) records.insert(entry);
        setMark(at, false);
        itemLeaving(at);
    }
    control_.deleteItem(item);
    dataList_.eraseAll(records);
    noteChange();
}

void CVrilo3Tree::itemLeaving(TreeItem item) {
    if (item && item == copiedItem_) copiedItem_ = nullptr;
}

void CVrilo3Tree::deleteChildren(TreeItem item) {
    for (TreeItem child = control_.childItem(item); child;) {
        const TreeItem next = control_.nextSiblingItem(child);
        DeleteData(child);
        child = next;
    }
}

void CVrilo3Tree::UpdateItem(TreeItem item) {
    DataEntry* entry = entryOf(item);
    if (!entry) return;
    control_.setItemImages(item, imageIndex(*entry), selectedImageIndex(*entry));
    control_.setItemText(item, entry->title);
    entry->modified = now();
    noteChange();
    V3_LOG(u"UpdateItem %s", logText(entry->title));
}

TreeItem CVrilo3Tree::getNextItemInOrder(TreeItem item) const {
    if (!item) return control_.rootItem();
    if (const TreeItem child = control_.childItem(item)) return child;
    for (TreeItem at = item; at; at = control_.parentItem(at))
        if (const TreeItem next = control_.nextSiblingItem(at)) return next;
    return control_.rootItem();
}

TreeItem CVrilo3Tree::getPrevItemInOrder(TreeItem item) const {
    const auto lastDescendant = [this](TreeItem at) {
        for (TreeItem child = control_.childItem(at); child; child = control_.childItem(at)) {
            at = child;
            while (const TreeItem next = control_.nextSiblingItem(at)) at = next;
        }
        return at;
    };
    if (item) {
        if (const TreeItem previous = control_.prevSiblingItem(item)) return lastDescendant(previous);
        if (const TreeItem parent = control_.parentItem(item)) return parent;
    }
    TreeItem last = control_.rootItem();
    if (!last) return nullptr;
    while (const TreeItem next = control_.nextSiblingItem(last)) last = next;
    return lastDescendant(last);
}

TreeItem CVrilo3Tree::getFirstChildFolder(TreeItem item) const {
    for (TreeItem child = control_.childItem(item); child; child = control_.nextSiblingItem(child))
        if (const DataEntry* entry = entryOf(child); entry && entry->isFolder()) return child;
    return nullptr;
}

TreeItem CVrilo3Tree::getLastChildData(TreeItem item) const {
    TreeItem last;
    for (TreeItem child = control_.childItem(item); child; child = control_.nextSiblingItem(child))
        if (const DataEntry* entry = entryOf(child); entry && entry->isData()) last = child;
    return last;
}

bool CVrilo3Tree::isAncestor(TreeItem ancestor, TreeItem item) const {
    if (!ancestor || !item) return false;
    for (TreeItem at = control_.parentItem(item); at; at = control_.parentItem(at))
        if (at == ancestor) return true;
    return false;
}

int CVrilo3Tree::countData(TreeItem item, bool topLevelOnly) const {
    if (!item) return 0;
    int count = 0;
    walkSubtrees(control_, control_.childItem(item), true, [&](TreeItem at) {
        if (const DataEntry* entry = entryOf(at); entry && entry->isData()) ++count;
        return !topLevelOnly;
    });
    return count;
}

TreeItem CVrilo3Tree::searchParentOption(TreeItem item, TextView key) const {
    for (TreeItem at = item; at; at = control_.parentItem(at))
        if (const DataEntry* entry = entryOf(at); entry && hasDataOption(entry->options.get(), key)) return at;
    return nullptr;
}

void CVrilo3Tree::copyChildren(TreeItem source, TreeItem destination) {
    // Take the whole source first: the copies may land inside the source itself.
    struct Copy {
        DataEntry record;
        int parent;  // index of the parent's copy; -1 for `destination`
    };
    std::vector<Copy> copies;
    std::vector<std::pair<TreeItem, int>> openParents;  // the items on the path down, with their indexes
    walkSubtrees(control_, control_.childItem(source), true, [&](TreeItem at) {
        const TreeItem parent = control_.parentItem(at);
        while (!openParents.empty() && openParents.back().first != parent) openParents.pop_back();
        const DataEntry* entry = entryOf(at);
        if (!entry) return false;
        copies.push_back({*entry, openParents.empty() ? -1 : openParents.back().second});
        openParents.emplace_back(at, static_cast<int>(copies.size()) - 1);
        return true;
    });

    const IdBatch ids(*this);  // a large folder's copies find their ids without a walk each
    std::vector<TreeItem> made(copies.size());
    std::vector<TreeItem> lastChildOf(copies.size());  // the latest copy under each copied item
    TreeItem lastUnderDestination;
    for (std::size_t i = 0; i < copies.size(); ++i) {
        const int parent = copies[i].parent;
        if (parent >= 0 && !made[parent]) continue;  // its parent could not be copied
        TreeItem& previous = parent < 0 ? lastUnderDestination : lastChildOf[parent];
        const TreeItem under = parent < 0 ? destination : made[parent];
        made[i] = previous ? AddData(previous, copies[i].record, false) : AddData(under, copies[i].record, true);
        if (made[i]) previous = made[i];
    }
}

TreeItem CVrilo3Tree::moveToTop(TreeItem item) {
    const TreeItem parent = control_.parentItem(item);
    return moveFirstUnder(item, parent ? parent : TreeItem::Root);
}

TreeItem CVrilo3Tree::moveFirstUnder(TreeItem item, TreeItem parent) {
    DataEntry* entry = entryOf(item);
    if (!entry) return nullptr;
    // Only the item itself is re-inserted: its children would lose their items.
    if (control_.itemHasChildren(item)) return item;
    int image = 0;
    int selectedImage = 0;
    control_.itemImages(item, image, selectedImage);
    const TreeItem moved = control_.insertItem(parent, TreeItem::First, entry->title, image, selectedImage, entry);
    if (!moved) return item;
    const DataEntry* parentEntry = parent == TreeItem::Root ? nullptr : entryOf(parent);
    entry->parentId = parentEntry ? parentEntry->id : TOP_LEVEL_PARENT;
    setMarkRecursive(item, false);
    itemLeaving(item);
    control_.deleteItem(item);
    noteChange();
    return moved;
}

void CVrilo3Tree::collapseAll(TreeItem first) {
    // Drawn once at the end: a control that holds a window of the rows makes it once.
    TreeUpdateLock lock(control_);
    walkSubtrees(control_, first, true, [&](TreeItem at) {
        if (!control_.itemHasChildren(at)) return false;
        control_.expand(at, false);
        DataEntry* entry = entryOf(at);
        if (entry && (entry->kind & KIND_EXPANDED)) {
            entry->kind = static_cast<std::uint8_t>(entry->kind & ~KIND_EXPANDED);
            noteChange();
        }
        return true;
    });
}

void CVrilo3Tree::loadIcons(const Text& iconFile, const Text& folder) { control_.loadIcons(iconFile, folder); }

void CVrilo3Tree::setMark(TreeItem item, bool on) {
    if (!item) return;
    control_.setCheck(item, on);
    auto found = std::find(markedItems_.begin(), markedItems_.end(), item);
    if (on) {
        // An item is listed once, so a marked command never acts on it twice.
        if (found == markedItems_.end()) markedItems_.push_back(item);
    } else if (found != markedItems_.end()) {
        markedItems_.erase(found);
    }
}

void CVrilo3Tree::setMarkRecursive(TreeItem item, bool on) {
    walkSubtrees(control_, item, false, [&](TreeItem at) {
        setMark(at, on);
        return true;
    });
}

void CVrilo3Tree::toggleMark(TreeItem item) {
    if (!item) return;
    control_.enableCheckBoxes();
    if (!control_.itemHasChildren(item)) {
        setMark(item, !control_.isChecked(item));
        return;
    }
    const bool wasTicked = control_.isChecked(item);
    setMarkRecursive(item, false);
    if (!wasTicked) setMarkRecursive(item, true);
}

}  // namespace v3
