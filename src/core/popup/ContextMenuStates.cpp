#include "core/popup/ContextMenuStates.h"

#include "core/data/DataEntry.h"

namespace v3 {

std::vector<MenuEntryState> contextMenuStates(const DataEntry* hit, bool hasSelection, bool multiSelectUsed,
                                              bool hasCopiedItem) {
    const bool data = hit && hit->isData();
    std::vector<MenuEntryState> states{
        {ID_POPUP_EDIT, hit != nullptr},
        {ID_POPUP_DELETE, hit != nullptr},
        {ID_POPUP_RENAME, hit != nullptr},
        {ID_POPUP_COPY_ITEM, hit != nullptr},
        {ID_POPUP_SELECT_MULTIPLE, hasSelection && !multiSelectUsed},
        {ID_POPUP_EXPORT, hasSelection},
        {ID_POPUP_PASTE_COPIED_ITEM, hasCopiedItem},
        {ID_POPUP_MAKE_PERMANENT, data && !(hit->kind & KIND_PERMANENT)},
        {ID_POPUP_MAKE_ONETIME, data && !(hit->kind & KIND_ONETIME)},
        {ID_POPUP_EMPTY_FOLDER, hit && hit->isFolder()},
    };
    for (int command = ID_POPUP_ICON_REGULAR; command <= ID_POPUP_ICON_KEYS; ++command)
        states.push_back({command, data});
    return states;
}

}  // namespace v3
