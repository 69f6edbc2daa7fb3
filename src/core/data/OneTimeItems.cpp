#include "core/data/OneTimeItems.h"

#include "base/Log.h"
#include "base/LogText.h"
#include "core/data/TreeWalk.h"
#include "core/data/Vrilo3Tree.h"

namespace v3 {

// Only the top level counts: stock mode puts its items there, newest first, so the
// bottom-most is the oldest. One-time items inside folders are the user's own.
TreeItem CVrilo3Tree::getOneTimeItem(int mode) {
    TreeItem found = nullptr;
    std::size_t steps = 0;
    for (TreeItem item = control_.rootItem(); item && steps < dataList_.size(); item = control_.nextSiblingItem(item)) {
        ++steps;
        const DataEntry* entry = entryOf(item);
        if (!entry || (entry->kind & KIND_ONETIME) == 0) continue;
        found = item;
        V3_LOG(u"getOneTimeItem %s %s %d", logText(entry->title), logText(entry->data), entry->kind);
        if (mode == ONETIME_NEWEST) break;
    }
    return found;
}

// Children before their parent, so deleting an item never pulls the walk's ground away.
void CVrilo3Tree::processOneTimeItems(TreeItem first, int mode) {
    walkChildrenFirst(control_, first, [&](TreeItem item) {
        DataEntry* entry = entryOf(item);
        if (!entry || (entry->kind & KIND_ONETIME) == 0) return;
        if (mode == ONETIME_MAKE_PERMANENT) {
            entry->kind = KIND_PERMANENT;
            UpdateItem(item);
        } else {
            DeleteData(item);
        }
    });
}

}  // namespace v3
