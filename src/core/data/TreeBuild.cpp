// Serialising the tree into lists of records and building it again from them.
#include <unordered_map>
#include <unordered_set>

#include "base/Log.h"
#include "base/ResourceIds.h"
#include "core/data/DataOptions.h"
#include "core/data/IdRules.h"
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
        return getDataOption(entry->options, u"clearrec") != 1;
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
            if (entry->id == *selectIdRef) control_.selectItem(item);
            if (entry->isFolder()) levels.push_back({childrenFor(entry->id), 0, item, entry});
            continue;
        }
        if (level.folder) control_.expand(level.parent, (level.folder->kind & KIND_EXPANDED) != 0);
        levels.pop_back();
    }
}

bool CVrilo3Tree::reloadData(const Text& path, const Text& format) {
    markedItems.clear();  // their items go now
    control_.deleteItem(TreeItem::Root);
    const bool read = readFile(path, format, dataList);
    TreeUpdateLock lock(control_);
    buildTree(TOP_LEVEL_PARENT, TreeItem::Root, dataList);
    return read;
}

TreeItem CVrilo3Tree::importData(TreeItem target, const DataList& list) {
    if (list.empty()) return nullptr;
    const TreeItem folder = AddFolder(target, platform_.system().loadString(IDS_IMPORTED_FOLDER));
    const DataEntry* folderEntry = entryOf(folder);
    if (!folderEntry) return nullptr;
    const std::int32_t folderId = folderEntry->id;
    for (const DataEntry& entry : list) {
        DataEntry& added = dataList.append(entry);
        if (added.parentId == TOP_LEVEL_PARENT) added.parentId = folderId;
    }

    IdSet ids;
    ids.reserve(dataList.size());
    for (const DataEntry& entry : dataList) ids.insert(entry.id);
    for (auto it = dataList.begin(); it != dataList.end();) {
        if (it->parentId != TOP_LEVEL_PARENT && !ids.count(it->parentId)) it = dataList.erase(it);
        else ++it;
    }

    TreeUpdateLock lock(control_);
    buildTree(folderId, folder, dataList);
    return folder;
}

}  // namespace v3
