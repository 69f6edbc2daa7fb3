// Taking in the data file again after another program (a sync engine, another PC) changed
// it: the records are the file's, but what the user was looking at stays, found by id.
#include <unordered_map>
#include <vector>

#include "base/Log.h"
#include "core/data/LaunchConsent.h"
#include "core/data/TreeWalk.h"
#include "core/data/Vrilo3Tree.h"

namespace v3 {

bool CVrilo3Tree::reloadKeepingView(const Text& path, const Text& format, DataOrigin origin) {
    // Read beside the records, so that a file cut short or unreadable leaves them as they are.
    DataList fresh;
    if (!readFile(path, format, fresh, ReadAs::Load)) return false;
    if (lastRead_.damaged) {
        V3_LOG(u"data file read only in part, not taken in \"%s\"", path);
        return false;
    }
    std::unordered_map<std::int32_t, bool> openFolders;
    for (const DataEntry& entry : dataList_)
        if (entry.isFolder()) openFolders[entry.id] = (entry.kind & KIND_EXPANDED) != 0;
    std::vector<std::int32_t> markedIds;
    for (TreeItem item : markedItems_)
        if (const DataEntry* entry = entryOf(item)) markedIds.push_back(entry->id);
    const DataEntry* copied = entryOf(copiedItem_);
    const std::int32_t copiedId = copied ? copied->id : 0;

    for (DataEntry& entry : fresh) {
        const auto known = openFolders.find(entry.id);
        if (!entry.isFolder() || known == openFolders.end()) continue;
        entry.kind =
            static_cast<std::uint8_t>(known->second ? entry.kind | KIND_EXPANDED : entry.kind & ~KIND_EXPANDED);
    }
    if (origin == DataOrigin::Outside) markOutsideLaunches(fresh);

    markedItems_.clear();  // their items go now
    copiedItem_ = nullptr;
    control_.deleteItem(TreeItem::Root);
    dataList_ = std::move(fresh);
    noteChange();
    TreeUpdateLock lock(control_);
    buildTree(TOP_LEVEL_PARENT, TreeItem::Root, dataList_);  // selects counters().selectId

    std::unordered_map<std::int32_t, TreeItem> itemOfId;
    walkSubtrees(control_, control_.rootItem(), true, [&](TreeItem item) {
        if (const DataEntry* entry = entryOf(item)) itemOfId.emplace(entry->id, item);
        return true;
    });
    for (std::int32_t id : markedIds)
        if (const auto found = itemOfId.find(id); found != itemOfId.end()) setMark(found->second, true);
    if (const auto found = itemOfId.find(copiedId); copiedId && found != itemOfId.end()) copiedItem_ = found->second;
    V3_LOG(u"data file taken in again \"%s\" %d", path, dataList_.size());
    return true;
}

}  // namespace v3
