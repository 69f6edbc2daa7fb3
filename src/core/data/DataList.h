#pragma once
// The owner of all records. A record keeps its address for as long as it stays in the
// list, because tree items point at it.
#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_set>

#include "core/data/DataEntry.h"
#include "core/data/NodePool.h"

namespace v3 {

class DataList {
public:
    // The nodes from a pool: a heap block per record would cost its header and rounding too.
    using Storage = std::list<DataEntry, PooledAllocator<DataEntry>>;
    using iterator = Storage::iterator;
    using const_iterator = Storage::const_iterator;

    // Appends a record at the end; the returned reference stays valid until it is erased.
    DataEntry& append(DataEntry entry);

    // Removes the record at that address; false when it is not in this list. Linear, but
    // quick for the newest records: no index is kept, as with many records it would take
    // as much memory as the tree's items.
    bool erase(const DataEntry* entry);
    // Removes every record at those addresses in one pass; returns how many it found.
    std::size_t eraseAll(const std::unordered_set<const DataEntry*>& entries);
    iterator erase(const_iterator position);
    void clear();

    bool contains(const DataEntry* entry) const;  // linear, as erase
    // Linear: ids may be edited through the records' pointers, so they are not indexed.
    bool containsId(std::int32_t id) const;
    DataEntry* findId(std::int32_t id);

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    DataEntry& front() { return entries_.front(); }
    DataEntry& back() { return entries_.back(); }
    const DataEntry& front() const { return entries_.front(); }
    const DataEntry& back() const { return entries_.back(); }

private:
    Storage entries_;
};

}  // namespace v3
