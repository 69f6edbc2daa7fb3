#pragma once
// Which entries of the popup's context menu are enabled when it opens. Entries not named
// here are always enabled.
#include <vector>

#include "base/ResourceIds.h"

namespace v3 {

struct DataEntry;

struct MenuEntryState {
    int command;
    bool enabled;
    friend bool operator==(const MenuEntryState&, const MenuEntryState&) = default;
};

// `hit` is the record of the item under the point, null when no item was hit. The commands
// that act on the selected item need one (an empty tree has none, even under the point).
std::vector<MenuEntryState> contextMenuStates(const DataEntry* hit, bool hasSelection, bool multiSelectUsed,
                                              bool hasCopiedItem);

}  // namespace v3
