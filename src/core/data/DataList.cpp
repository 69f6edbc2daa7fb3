#include "core/data/DataList.h"

#include <utility>

namespace v3 {

DataEntry& DataList::append(DataEntry entry) { return entries_.emplace_back(std::move(entry)); }

// From the newest back: the record just appended is the one most often taken out again.
bool DataList::erase(const DataEntry* entry) {
    for (auto it = entries_.end(); it != entries_.begin();) {
        if (&*--it != entry) continue;
        entries_.erase(it);
        return true;
    }
    return false;
}

// From the newest back as well, and only as far as the last of them: a trimmed history
// item or a deleted subtree is seldom the oldest of many records.
std::size_t DataList::eraseAll(const std::unordered_set<const DataEntry*>& entries) {
    std::size_t erased = 0;
    for (auto it = entries_.end(); erased < entries.size() && it != entries_.begin();) {
        if (!entries.count(&*--it)) continue;
        it = entries_.erase(it);
        ++erased;
    }
    return erased;
}

DataList::iterator DataList::erase(const_iterator position) { return entries_.erase(position); }

void DataList::clear() { entries_.clear(); }

bool DataList::contains(const DataEntry* entry) const {
    for (const DataEntry& at : entries_)
        if (&at == entry) return true;
    return false;
}

bool DataList::containsId(std::int32_t id) const {
    for (const DataEntry& entry : entries_)
        if (entry.id == id) return true;
    return false;
}

DataEntry* DataList::findId(std::int32_t id) {
    for (DataEntry& entry : entries_)
        if (entry.id == id) return &entry;
    return nullptr;
}

}  // namespace v3
