#include "core/data/IdRules.h"

#include <unordered_map>

namespace v3 {

void replaceZeroIds(std::vector<DataEntry>& records, const IdSet& taken, std::int32_t& counter) {
    for (DataEntry& record : records)
        if (record.id == 0) record.id = allocateId(counter, [&taken](std::int32_t id) { return taken.count(id) != 0; });
}

namespace {

// The parent ids of the records still to come, under all renamings so far. Renaming X
// to Y rewrites every later parent id that currently reads X, whatever it read in the
// file; so the original values are kept in classes that share a current value, and a
// renaming relabels (and, when Y already has a class, merges) one class.
class ParentRenaming {
public:
    // Every parent id that reads `from` now reads `to`. `from` is a current value: the
    // class of the original `from` may read something else by now and then stays.
    void rename(std::int32_t from, std::int32_t to) {
        if (!nodes_.count(from)) nodeOf(from);  // the original `from` still reads itself
        const auto reading = labelled_.find(from);
        if (reading == labelled_.end()) return;  // nothing reads `from` any more
        const int moved = root(reading->second);
        labelled_.erase(reading);
        auto existing = labelled_.find(to);
        if (existing != labelled_.end()) {
            parent_[moved] = root(existing->second);
        } else {
            label_[moved] = to;
            labelled_.emplace(to, moved);
        }
    }

    // What a parent id read from the file reads now.
    std::int32_t current(std::int32_t original) {
        auto node = nodes_.find(original);
        return node == nodes_.end() ? original : label_[root(node->second)];
    }

private:
    // A value that no renaming has touched still reads as itself, so it joins the class
    // that reads that value now, if there is one.
    int nodeOf(std::int32_t original) {
        auto found = nodes_.find(original);
        if (found != nodes_.end()) return found->second;
        const int node = static_cast<int>(parent_.size());
        parent_.push_back(node);
        label_.push_back(original);
        auto existing = labelled_.find(original);
        if (existing != labelled_.end()) parent_[node] = root(existing->second);
        else labelled_.emplace(original, node);
        nodes_.emplace(original, node);
        return node;
    }

    int root(int node) {
        while (parent_[node] != node) {
            parent_[node] = parent_[parent_[node]];
            node = parent_[node];
        }
        return node;
    }

    std::vector<int> parent_;
    std::vector<std::int32_t> label_;                 // the current value, valid at roots
    std::unordered_map<std::int32_t, int> nodes_;     // original value -> node
    std::unordered_map<std::int32_t, int> labelled_;  // current value -> root of its class
};

}  // namespace

void replaceCollidingIds(std::vector<DataEntry>& records, IdSet& used, bool addKept, std::int32_t& counter) {
    ParentRenaming renaming;
    bool renamed = false;
    if (addKept) used.reserve(used.size() + records.size());
    for (DataEntry& record : records) {
        if (used.count(record.id)) {
            const std::int32_t oldId = record.id;
            record.id = allocateId(counter, [&used](std::int32_t id) { return used.count(id) != 0; });
            renaming.rename(oldId, record.id);
            renamed = true;
        }
        if (renamed) record.parentId = renaming.current(record.parentId);
        if (addKept) used.insert(record.id);
    }
}

void renumberImport(std::vector<DataEntry>& records, const IdSet& loaded, std::int32_t& counter,
                    const std::vector<std::size_t>& order) {
    IdSet taken = loaded;
    taken.reserve(loaded.size() + 2 * records.size());
    for (const DataEntry& entry : records) {
        taken.insert(entry.id);
        taken.insert(entry.parentId);
    }
    auto fresh = [&] {
        const std::int32_t id =
            allocateId(counter, [&taken](std::int32_t candidate) { return taken.count(candidate) != 0; });
        taken.insert(id);
        return id;
    };

    // The new id of each record, in the order asked for.
    const std::size_t size = records.size();
    std::vector<std::int32_t> newIds(size);
    for (std::size_t i = 0; i < size; ++i) newIds[i] = records[i].id;
    IdSet seen;
    seen.reserve(size);
    auto assign = [&](std::size_t i) {
        const std::int32_t id = records[i].id;
        const bool firstUse = id != 0 && seen.insert(id).second;
        if (!firstUse || loaded.count(id)) newIds[i] = fresh();
    };
    if (order.empty())
        for (std::size_t i = 0; i < size; ++i) assign(i);
    else
        for (std::size_t i : order) assign(i);

    // Links, in list order: a parent id reads the latest record so far with that id, or
    // the first one with it.
    std::unordered_map<std::int32_t, std::int32_t> firstWith, latestWith, dangling;
    for (std::size_t i = 0; i < size; ++i)
        if (records[i].id != 0) firstWith.emplace(records[i].id, newIds[i]);
    for (std::size_t i = 0; i < size; ++i) {
        DataEntry& record = records[i];
        const std::int32_t parent = record.parentId;
        if (parent != TOP_LEVEL_PARENT && parent != 0) {
            if (auto latest = latestWith.find(parent); latest != latestWith.end()) record.parentId = latest->second;
            else if (auto first = firstWith.find(parent); first != firstWith.end()) record.parentId = first->second;
            else if (loaded.count(parent)) {
                auto renamed = dangling.find(parent);
                if (renamed == dangling.end()) renamed = dangling.emplace(parent, fresh()).first;
                record.parentId = renamed->second;
            }
        }
        if (record.id != 0) latestWith[record.id] = newIds[i];
        record.id = newIds[i];
    }
}

}  // namespace v3
