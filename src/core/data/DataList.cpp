#include "core/data/DataList.h"

#include <utility>

namespace v3 {

DataList::DataList(const DataList& other) : entries_(other.entries_) { rebuildIndex(); }

DataList& DataList::operator=(const DataList& other) {
    if (this != &other) {
        entries_ = other.entries_;
        rebuildIndex();
    }
    return *this;
}

// Moving a std::list keeps its nodes where they are, so the index stays right.
DataList::DataList(DataList&& other) noexcept : entries_(std::move(other.entries_)), index_(std::move(other.index_)) {
    other.entries_.clear();
    other.index_.clear();
}

DataList& DataList::operator=(DataList&& other) noexcept {
    if (this != &other) {
        entries_ = std::move(other.entries_);
        index_ = std::move(other.index_);
        other.entries_.clear();
        other.index_.clear();
    }
    return *this;
}

DataEntry& DataList::append(DataEntry entry) {
    entries_.push_back(std::move(entry));
    auto last = std::prev(entries_.end());
    index_.emplace(&*last, last);
    return *last;
}

bool DataList::erase(const DataEntry* entry) {
    auto found = index_.find(entry);
    if (found == index_.end()) return false;
    entries_.erase(found->second);
    index_.erase(found);
    return true;
}

DataList::iterator DataList::erase(const_iterator position) {
    index_.erase(&*position);
    return entries_.erase(position);
}

void DataList::clear() {
    entries_.clear();
    index_.clear();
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

void DataList::rebuildIndex() {
    index_.clear();
    index_.reserve(entries_.size());
    for (auto it = entries_.begin(); it != entries_.end(); ++it) index_.emplace(&*it, it);
}

}  // namespace v3
