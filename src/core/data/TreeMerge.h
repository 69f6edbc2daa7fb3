#pragma once
// Merging two versions of one data file record by record: ours (this session's tree) and
// theirs (the file as another PC left it), against the base both started from (the file
// as this session last read or wrote it). Portable, on record lists in file order.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "base/Text.h"
#include "core/data/DataEntry.h"

namespace v3 {

// What a merge needs of the base: per record its id, its parent and a hash of what a
// user can change, so that 100,000 records cost 24 bytes each rather than a second tree.
class MergeBase {
public:
    struct Record {
        std::int32_t id = 0;
        std::int32_t parentId = 0;
        std::int32_t previousId = 0;  // the sibling before it; 0 for the first
        std::uint64_t content = 0;
        bool operator==(const Record&) const = default;
    };
    MergeBase() = default;
    // The records in file order (only ids, parents and contents are kept).
    template <typename Records>
    static MergeBase of(const Records& records) {
        MergeBase base;
        for (const DataEntry& entry : records) base.add(entry);
        base.seal();
        return base;
    }
    // The next record in file order.
    void add(const DataEntry& entry);
    // After the last add: sorts by id for lookups.
    void seal();
    const Record* find(std::int32_t id) const;
    // The same records in the same places with the same contents (sealed bases).
    bool operator==(const MergeBase& other) const { return records_ == other.records_; }
    std::size_t size() const { return records_.size(); }
    std::size_t bytes() const { return records_.capacity() * sizeof(Record); }

private:
    std::vector<Record> records_;
    std::unordered_map<std::int32_t, std::int32_t> lastChildOf_;  // while adding: by parent id
};

// The hash of what makes two versions of a record the same to the user: kind (without
// the expanded mark, which is a view), icon, creation time, title, text, options and a
// plug-in's extra. The change time is left out: one edit made on two PCs is one edit.
std::uint64_t contentHash(const DataEntry& entry);

struct MergeResult {
    std::vector<DataEntry> records;  // in file order: parents before children, siblings in order
    int conflicts = 0;               // records changed differently on both sides: ours kept beside
    int renumbered = 0;              // new records of ours whose id theirs gave to another record
};

// The three-way merge by id. Without a base (an engine's conflict copy with no backup in
// common) every record counts as new on both sides: equal ones are one, different ones
// are both kept. `counter` (internal.treeId) gives ours their new ids; `conflictMark` is
// appended to the title of our version of a record that both sides changed differently.
// The two lists are taken, so that their records move into the result, not copied.
MergeResult mergeTrees(const MergeBase* base, std::vector<DataEntry> ours, std::vector<DataEntry> theirs,
                       std::int32_t& counter, const Text& conflictMark);

}  // namespace v3
