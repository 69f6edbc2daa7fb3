#include "core/data/OneTimeItems.h"

#include "base/Log.h"
#include "core/data/Vrilo3Tree.h"

namespace v3 {

// Only the top level counts: stock mode puts its items there, newest first, so the
// bottom-most is the oldest. One-time items inside folders are the user's own.
TreeItem CVrilo3Tree::getOneTimeItem(int mode) {
    TreeItem found = nullptr;
    std::size_t steps = 0;
    for (TreeItem item = control_.rootItem(); item && steps < dataList.size(); item = control_.nextSiblingItem(item)) {
        ++steps;
        const DataEntry* entry = entryOf(item);
        if (!entry || (entry->kind & KIND_ONETIME) == 0) continue;
        found = item;
        V3_LOG(u"getOneTimeItem \"%s\" %s %d", entry->title, entry->data, entry->kind);
        if (mode == ONETIME_NEWEST) break;
    }
    return found;
}

// Children before their parent, and the next sibling taken before an item may go, so
// deleting never pulls the walk's ground away.
void CVrilo3Tree::processOneTimeItems(TreeItem first, int mode) {
    for (TreeItem item = first; item;) {
        const TreeItem next = control_.nextSiblingItem(item);
        if (control_.itemHasChildren(item)) processOneTimeItems(control_.childItem(item), mode);
        DataEntry* entry = entryOf(item);
        if (entry && (entry->kind & KIND_ONETIME) != 0) {
            if (mode == ONETIME_MAKE_PERMANENT) {
                entry->kind = KIND_PERMANENT;
                UpdateItem(item);
            } else {
                DeleteData(item);
            }
        }
        item = next;
    }
}

}  // namespace v3
