#include "core/macro/NearestOption.h"

#include "core/data/DataOptions.h"

namespace v3 {

std::optional<Text> nearestTextOption(const CVrilo3Tree& tree, TreeItem item, TextView key) {
    if (!item) return std::nullopt;
    const DataEntry* owner = tree.entryOf(tree.searchParentOption(item, key));
    if (!owner) return std::nullopt;
    return getDataOptionHex(owner->options.get(), key);
}

}  // namespace v3
