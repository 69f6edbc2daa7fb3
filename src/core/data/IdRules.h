#pragma once
// How records get their ids when they are added, loaded or imported.
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "core/data/DataEntry.h"

namespace v3 {

using IdSet = std::unordered_set<std::int32_t>;

// One more than the counter, then 10 more while `taken(id)`; the counter ends at the
// id given out. 0 and -1 are never given out (0 means "no id", -1 "top level"): they
// count as taken. The counter only grows (wrapping at 32 bits), so over many calls
// each taken id is stepped over at most once.
template <typename Taken>
std::int32_t allocateId(std::int32_t& counter, Taken&& taken) {
    auto step = [&counter](std::uint32_t by) {
        counter = static_cast<std::int32_t>(static_cast<std::uint32_t>(counter) + by);
    };
    step(1);
    while (counter == 0 || counter == -1 || taken(counter)) step(10);
    return counter;
}

// Gives every record whose id is 0 a new id, in order, against the ids in `taken`.
void replaceZeroIds(std::vector<DataEntry>& records, const IdSet& taken, std::int32_t& counter);

// Gives a new id to each record, in order, whose id is in `used`, and points the
// parentId of that record and of every later record that names the old id at the new
// one; renamings compose, as if each one rewrote the later records' parent ids in turn.
// With `addKept`, the id each record ends with is added to `used` (loading: the check
// is against the records kept so far); without, `used` stays as given (importing: the
// check is against the data already loaded). Linear in the number of records.
void replaceCollidingIds(std::vector<DataEntry>& records, IdSet& used, bool addKept, std::int32_t& counter);

// Imported records get ids that are unique across the loaded data and the import: a
// record whose id is 0, in `loaded`, or used by an earlier imported record gets a new id
// by the counter rule, clear of `loaded` and of every id and parent id of the import,
// given in `order` (indices into `records`; empty: list order). Each parent id follows
// the record it names: the last record before it with that id, or else the first one
// after. A parent id that names no imported record still names none afterwards (one
// that reads a loaded id gets a fresh id too), so no record ends up under loaded data.
void renumberImport(std::vector<DataEntry>& records, const IdSet& loaded, std::int32_t& counter,
                    const std::vector<std::size_t>& order = {});

}  // namespace v3
