// Serialising the tree into lists of records and building it again from them.
#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "base/Log.h"
#include "base/ResourceIds.h"
#include "core/data/DataOptions.h"
#include "core/data/IdRules.h"
#include "core/data/LaunchConsent.h"
#include "core/data/TreeDepth.h"
#include "core/data/TreeWalk.h"
#include "core/data/Vrilo3Tree.h"
#include "platform/Platform.h"

namespace v3 {

void CVrilo3Tree::visitRecords(TreeItem first, bool includeCleared,
                               const std::function<void(const DataEntry&)>& visit) const {
    walkSubtrees(control_, first, true, [&](TreeItem at) {
        const DataEntry* entry = entryOf(at);
        if (!entry) return false;
        visit(*entry);
        if (includeCleared || !control_.itemHasChildren(at)) return true;
        return getDataOption(entry->options.get(), u"clearrec") != 1;
    });
}

void CVrilo3Tree::collectTree(TreeItem first, DataList& list, bool includeCleared) const {
    visitRecords(first, includeCleared, [&list](const DataEntry& entry) { list.append(entry); });
}

void CVrilo3Tree::collectTree(TreeItem first, std::vector<DataEntry>& list, bool includeCleared) const {
    visitRecords(first, includeCleared, [&list](const DataEntry& entry) { list.push_back(entry); });
}

void CVrilo3Tree::buildTree(std::int32_t parentId, TreeItem parentItem, DataList& list) {
    std::unordered_map<std::int32_t, std::vector<DataEntry*>> childrenOf;
    childrenOf.reserve(list.size());
    for (DataEntry& entry : list) childrenOf[entry.parentId].push_back(&entry);

    // Each parent id is expanded once, so every record gets at most one item even when
    // ids repeat or parent links loop.
    std::unordered_set<std::int32_t> expanded{parentId};
    auto childrenFor = [&](std::int32_t id) -> const std::vector<DataEntry*>* {
        if (!expanded.insert(id).second) return nullptr;
        auto found = childrenOf.find(id);
        return found == childrenOf.end() ? nullptr : &found->second;
    };
    auto top = childrenOf.find(parentId);

    struct Level {
        const std::vector<DataEntry*>* records;
        std::size_t next;
        TreeItem parent;
        const DataEntry* folder;  // the folder record of `parent`, expanded or collapsed when done
    };
    std::vector<Level> levels{{top == childrenOf.end() ? nullptr : &top->second, 0, parentItem, nullptr}};
    while (!levels.empty()) {
        Level& level = levels.back();
        if (level.records && level.next < level.records->size()) {
            DataEntry* entry = (*level.records)[level.next++];
            const TreeItem item = insertItemFor(level.parent, TreeItem::Last, *entry);
            if (!item) continue;
            if (entry->id == counters_->selectId) control_.selectItem(item);
            if (entry->isFolder()) levels.push_back({childrenFor(entry->id), 0, item, entry});
            continue;
        }
        if (level.folder) control_.expand(level.parent, (level.folder->kind & KIND_EXPANDED) != 0);
        levels.pop_back();
    }
}

void CVrilo3Tree::replaceTree(std::vector<DataEntry> records) {
    markedItems_.clear();  // their items go now
    copiedItem_ = nullptr;
    control_.deleteItem(TreeItem::Root);
    dataList_.clear();
    for (DataEntry& entry : records) dataList_.append(std::move(entry));
    noteChange();
    TreeUpdateLock lock(control_);
    buildTree(TOP_LEVEL_PARENT, TreeItem::Root, dataList_);
}

bool CVrilo3Tree::reloadData(const Text& path, const Text& format, DataOrigin origin) {
    markedItems_.clear();  // their items go now
    copiedItem_ = nullptr;
    control_.deleteItem(TreeItem::Root);
    const bool read = readFile(path, format, dataList_);
    if (read && origin == DataOrigin::Outside) markOutsideLaunches(dataList_);
    noteChange();
    TreeUpdateLock lock(control_);
    buildTree(TOP_LEVEL_PARENT, TreeItem::Root, dataList_);
    return read;
}

namespace {

// The most folders between `item` and any item of its subtree: 0 without children.
std::size_t levelsBelow(const TreeControl& control, TreeItem item) {
    if (!item) return 0;
    std::size_t deepest = 0;
    std::size_t depth = 0;
    TreeItem at = control.childItem(item);
    if (at) depth = 1;
    while (at) {
        deepest = std::max(deepest, depth);
        if (const TreeItem child = control.childItem(at)) {
            at = child;
            ++depth;
            continue;
        }
        while (at && at != item) {
            if (const TreeItem next = control.nextSiblingItem(at)) {
                at = next;
                break;
            }
            at = control.parentItem(at);
            --depth;
        }
        if (at == item) break;
    }
    return deepest;
}

}  // namespace

std::size_t CVrilo3Tree::nestingBelow(TreeItem folder) const {
    std::size_t folders = 0;
    if (folder == TreeItem::Root) return 0;
    for (TreeItem at = folder; at; at = control_.parentItem(at)) ++folders;
    return folders;
}

bool CVrilo3Tree::importFits(TreeItem target, const DataList& list) const {
    if (list.empty()) return true;
    // The "Imported" folder, beside `target`, holds the file's top level.
    const std::size_t above = 1 + (target ? nestingBelow(control_.parentItem(target)) : 0);
    return above + deepestNesting(list) <= MAX_FOLDER_DEPTH;
}

bool CVrilo3Tree::fitsUnder(TreeItem parent, TreeItem item) const {
    return nestingBelow(parent) + levelsBelow(control_, item) <= MAX_FOLDER_DEPTH;
}

TreeItem CVrilo3Tree::importData(TreeItem target, const DataList& list) {
    if (list.empty()) return nullptr;
    const TreeItem folder = AddFolder(target, platform_.system().loadString(IDS_IMPORTED_FOLDER));
    const DataEntry* folderEntry = entryOf(folder);
    if (!folderEntry) return nullptr;
    const std::int32_t folderId = folderEntry->id;

    // The reader kept the imported ids clear of the loaded data, but not of the new
    // folder; and a list may come from elsewhere.
    IdSet loaded;
    loaded.reserve(dataList_.size());
    for (const DataEntry& entry : dataList_) loaded.insert(entry.id);
    std::vector<DataEntry> records(list.begin(), list.end());
    renumberImport(records, loaded, counters_->nextId);
    std::vector<const DataEntry*> added;
    added.reserve(records.size());
    for (DataEntry& entry : records) {
        if (entry.parentId == TOP_LEVEL_PARENT) entry.parentId = folderId;
        added.push_back(&dataList_.append(std::move(entry)));
    }
    {
        TreeUpdateLock lock(control_);
        buildTree(folderId, folder, dataList_);
    }
    // A record whose parent is not in the file got no item: no record may stay without one.
    std::unordered_set<const DataEntry*> shown;
    shown.reserve(added.size());
    walkSubtrees(control_, folder, false, [&](TreeItem at) {
        shown.insert(entryOf(at));
        return true;
    });
    std::unordered_set<const DataEntry*> orphans;
    for (const DataEntry* entry : added)
        if (!shown.count(entry)) orphans.insert(entry);
    dataList_.eraseAll(orphans);
    noteChange();
    return folder;
}

}  // namespace v3
