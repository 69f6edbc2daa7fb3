#include "core/data/TreeMerge.h"

#include <algorithm>
#include <functional>
#include <list>
#include <string_view>
#include <unordered_set>

#include "core/data/HistoryFolders.h"
#include "core/data/IdRules.h"
#include "core/io/FileIdentity.h"

namespace v3 {

namespace {

// Fed word by word (ContentHash), so that the base of 100,000 records is made at a save
// in a small part of the time the save itself takes.
void hashBytes(ContentHash& hash, const void* data, std::size_t size) {
    hash.add(std::string_view(static_cast<const char*>(data), size));
}

template <typename Value>
void hashValue(ContentHash& hash, const Value& value) {
    hashBytes(hash, &value, sizeof value);
}

void hashText(ContentHash& hash, const Text& text) {
    hashValue(hash, text.size());  // the size first: "ab"+"c" is not "a"+"bc"
    hashBytes(hash, text.data(), text.size() * sizeof(char16_t));
}

// Where a record ends up, and from which side's version of the tree.
struct Kept {
    DataEntry* entry = nullptr;  // the version whose fields it keeps
    std::int32_t parentId = TOP_LEVEL_PARENT;
    bool placedByOurs = false;
    bool expanded = false;
};

class Merge {
public:
    Merge(const MergeBase* base, std::vector<DataEntry>& ours, std::vector<DataEntry>& theirs, std::int32_t& counter,
          const Text& conflictMark)
        : base_(base), ours_(ours), theirs_(theirs), counter_(counter), conflictMark_(conflictMark) {}

    MergeResult run() {
        index();
        matchEqualNewRecords();
        renumberOurNewIds();
        decideOurs();
        decideTheirs();
        for (int pass = 0; pass < 3 && (keepAncestors(), breakLoops()); ++pass) {
        }
        keepAncestors();
        order();
        trimHistoryFolders();
        emit();
        return std::move(result_);
    }

private:
    const MergeBase::Record* inBase(std::int32_t id) const { return base_ ? base_->find(id) : nullptr; }
    std::int32_t ourId(std::int32_t id) const {
        const auto found = renamed_.find(id);
        return found == renamed_.end() ? id : found->second;
    }
    DataEntry* theirsOf(std::int32_t id) const {
        const auto found = theirsAt_.find(id);
        return found == theirsAt_.end() ? nullptr : &theirs_[found->second];
    }
    DataEntry* oursOf(std::int32_t id) const {
        const auto found = oursAt_.find(id);
        return found == oursAt_.end() ? nullptr : &ours_[found->second];
    }
    bool changed(const DataEntry& entry, const MergeBase::Record* was) const {
        return !was || contentHash(entry) != was->content;
    }
    // The sibling before each record in its side's tree (0 for the first).
    static void previousSiblings(const std::vector<DataEntry>& records,
                                 std::unordered_map<std::int32_t, std::int32_t>& previous,
                                 const std::function<std::int32_t(std::int32_t)>& idOf) {
        std::unordered_map<std::int32_t, std::int32_t> lastChildOf;
        for (const DataEntry& entry : records) {
            std::int32_t& last = lastChildOf[idOf(entry.parentId)];
            previous[idOf(entry.id)] = last;
            last = idOf(entry.id);
        }
    }
    // Moved: under another parent, or after another sibling than in the base, where the
    // base's neighbour is still there (a deleted neighbour or a new record inserted before
    // it moves nothing).
    bool moved(std::int32_t id, std::int32_t parentId, const std::unordered_map<std::int32_t, std::int32_t>& previous,
               const MergeBase::Record* was, bool ours) const {
        if (!was) return false;
        if (parentId != was->parentId) return true;
        const auto found = previous.find(id);
        if (found == previous.end() || found->second == was->previousId) return false;
        if (was->previousId == 0) return inBase(found->second) != nullptr;
        const DataEntry* neighbour = ours ? oursOf(was->previousId) : theirsOf(was->previousId);
        return neighbour && (ours ? ourId(neighbour->parentId) : neighbour->parentId) == was->parentId;
    }

    void index() {
        oursAt_.reserve(ours_.size());
        theirsAt_.reserve(theirs_.size());
        for (std::size_t i = 0; i < theirs_.size(); ++i) theirsAt_.emplace(theirs_[i].id, i);
        for (std::size_t i = 0; i < ours_.size(); ++i) taken_.insert(ours_[i].id);
        for (const DataEntry& entry : theirs_) taken_.insert(entry.id);
    }

    // The same record added on both sides under two ids (each PC counts its own) is one,
    // with theirs' id: two PCs that both merged one engine's conflict copy each set its
    // record beside theirs under a new id of their own, and the merge of the two results
    // must not hold it twice.
    void matchEqualNewRecords() {
        std::unordered_set<std::int32_t> ourIds;
        for (const DataEntry& entry : ours_) ourIds.insert(entry.id);
        std::unordered_multimap<std::uint64_t, std::int32_t> theirsNew;  // by content
        for (const DataEntry& entry : theirs_)
            if (!inBase(entry.id) && !ourIds.count(entry.id)) theirsNew.emplace(contentHash(entry), entry.id);
        if (theirsNew.empty()) return;
        for (const DataEntry& mine : ours_) {  // parents first, so that a child follows its folder
            if (inBase(mine.id) || theirsOf(mine.id)) continue;
            const auto [first, last] = theirsNew.equal_range(contentHash(mine));
            for (auto at = first; at != last; ++at) {
                if (theirsOf(at->second)->parentId != ourId(mine.parentId)) continue;
                renamed_[mine.id] = at->second;
                theirsNew.erase(at);
                break;
            }
        }
    }

    // Both PCs count ids on their own: an id new on both sides names two records unless
    // they are the same, and ours gets another one.
    void renumberOurNewIds() {
        for (const DataEntry& entry : ours_) {
            if (inBase(entry.id)) continue;
            const DataEntry* other = theirsOf(entry.id);
            if (!other || contentHash(*other) == contentHash(entry)) continue;
            const std::int32_t id = allocateId(counter_, [this](std::int32_t candidate) {
                return taken_.count(candidate) != 0 || inBase(candidate) != nullptr;
            });
            taken_.insert(id);
            renamed_[entry.id] = id;
            ++result_.renumbered;
        }
        for (std::size_t i = 0; i < ours_.size(); ++i) oursAt_.emplace(ourId(ours_[i].id), i);
        previousSiblings(ours_, oursPrevious_, [this](std::int32_t id) { return ourId(id); });
        previousSiblings(theirs_, theirsPrevious_, [](std::int32_t id) { return id; });
    }

    void decideOurs() {
        for (DataEntry& mine : ours_) {
            const std::int32_t id = ourId(mine.id);
            const std::int32_t myParent = ourId(mine.parentId);
            const MergeBase::Record* was = inBase(id);
            const bool mineChanged = changed(mine, was);
            DataEntry* other = theirsOf(id);
            const bool expanded = (mine.kind & KIND_EXPANDED) != 0;
            if (!other) {
                // Deleted by theirs: gone unless ours changed it since. New: ours.
                if (!was || mineChanged) kept_[id] = {&mine, myParent, true, expanded};
                continue;
            }
            const bool theirsChanged = changed(*other, was);
            const bool mineMoved = moved(id, myParent, oursPrevious_, was, true);
            const bool theirsMoved = moved(id, other->parentId, theirsPrevious_, was, false);
            const bool byOurs = mineMoved && !theirsMoved;
            Kept kept{theirsChanged || !mineChanged ? other : &mine, byOurs ? myParent : other->parentId, byOurs,
                      expanded};
            if (mineChanged && theirsChanged && contentHash(mine) != contentHash(*other)) {
                kept.entry = other;
                DataEntry beside = mine;
                beside.id = allocateId(counter_, [this](std::int32_t candidate) {
                    return taken_.count(candidate) != 0 || inBase(candidate) != nullptr;
                });
                taken_.insert(beside.id);
                beside.title += conflictMark_;
                besides_.push_back({id, std::move(beside)});
                ++result_.conflicts;
            }
            kept_[id] = kept;
        }
    }

    void decideTheirs() {
        for (DataEntry& other : theirs_) {
            if (oursOf(other.id)) continue;
            const MergeBase::Record* was = inBase(other.id);
            // Deleted by ours: gone unless theirs changed it since. New: theirs.
            if (!was || changed(other, was))
                kept_[other.id] = {&other, other.parentId, false, (other.kind & KIND_EXPANDED) != 0};
        }
    }

    // A folder deleted on one side keeps its place while the other side put something in
    // it: the side that placed the child holds the folder too.
    void keepAncestors() {
        std::vector<std::int32_t> pending;
        pending.reserve(kept_.size());
        for (const auto& [id, kept] : kept_) pending.push_back(id);
        while (!pending.empty()) {
            const std::int32_t id = pending.back();
            pending.pop_back();
            Kept& child = kept_[id];
            const std::int32_t parentId = child.parentId;
            if (parentId == TOP_LEVEL_PARENT || kept_.count(parentId)) continue;
            DataEntry* folder = child.placedByOurs ? oursOf(parentId) : theirsOf(parentId);
            if (!folder || !folder->isFolder()) {
                child.parentId = TOP_LEVEL_PARENT;
                continue;
            }
            const bool byOurs = child.placedByOurs;
            const std::int32_t folderParent = byOurs ? ourId(folder->parentId) : folder->parentId;
            kept_[parentId] = {folder, folderParent, byOurs, (folder->kind & KIND_EXPANDED) != 0};
            pending.push_back(parentId);
        }
    }

    // Moves on both sides may make a folder its own ancestor: those records go where
    // theirs has them. True when one was found.
    bool breakLoops() {
        bool found = false;
        std::unordered_set<std::int32_t> clear;
        for (auto& [start, kept] : kept_) {
            std::unordered_set<std::int32_t> path;
            std::int32_t at = start;
            while (at != TOP_LEVEL_PARENT && !clear.count(at) && path.insert(at).second) {
                const auto next = kept_.find(at);
                at = next == kept_.end() ? TOP_LEVEL_PARENT : next->second.parentId;
            }
            if (at != TOP_LEVEL_PARENT && !clear.count(at)) {
                found = true;
                for (std::int32_t member = at;;) {
                    Kept& looped = kept_[member];
                    const std::int32_t next = looped.parentId;
                    const DataEntry* other = theirsOf(member);
                    if (looped.placedByOurs) looped.parentId = other ? other->parentId : TOP_LEVEL_PARENT;
                    looped.placedByOurs = false;
                    if (next == at) break;
                    member = next;
                }
            }
            clear.insert(path.begin(), path.end());
        }
        return found;
    }

    // Theirs' order, with what ours placed after the sibling before it in ours.
    void order() {
        for (const DataEntry& other : theirs_) {
            const auto found = kept_.find(other.id);
            if (found != kept_.end() && !found->second.placedByOurs) place(other.id, found->second.parentId, 0, false);
        }
        std::unordered_map<std::int32_t, std::int32_t> lastSeen;  // ours' parent -> its last child placed there
        for (const DataEntry& mine : ours_) {
            const std::int32_t id = ourId(mine.id);
            const std::int32_t parentId = ourId(mine.parentId);
            const auto found = kept_.find(id);
            if (found == kept_.end()) continue;
            if (found->second.placedByOurs) place(id, found->second.parentId, lastSeen[parentId], true);
            if (found->second.parentId == parentId) lastSeen[parentId] = id;
        }
        for (const auto& [theirId, beside] : besides_) {
            const std::int32_t parentId = kept_[theirId].parentId;
            place(beside.id, parentId, theirId, true);
        }
    }

    void place(std::int32_t id, std::int32_t parentId, std::int32_t after, bool insert) {
        std::list<std::int32_t>& children = childrenOf_[parentId];
        auto position = children.end();
        if (insert) {
            const auto previous = positionOf_.find(after);
            position = previous == positionOf_.end() ? children.begin() : std::next(previous->second);
        }
        positionOf_[id] = children.insert(position, id);
    }

    // Each side trimmed its history folders on its own: the union is trimmed again, the
    // newest copies first.
    void trimHistoryFolders() {
        for (auto& [folderId, children] : childrenOf_) {
            const auto folder = kept_.find(folderId);
            if (folder == kept_.end() || !(folder->second.entry->kind & KIND_HISTORY)) continue;
            const HistoryFolderOptions options = readHistoryFolderOptions(folder->second.entry->options.get());
            std::vector<std::int32_t> items;
            std::vector<std::int32_t> folders;
            for (std::int32_t id : children) (entryOf(id).isData() ? items : folders).push_back(id);
            std::stable_sort(items.begin(), items.end(), [this](std::int32_t a, std::int32_t b) {
                return entryOf(a).created > entryOf(b).created;
            });
            if (items.size() > static_cast<std::size_t>(options.count)) {
                for (std::size_t i = options.count; i < items.size(); ++i) kept_.erase(items[i]);
                items.resize(options.count);
            }
            children.assign(items.begin(), items.end());
            children.insert(children.end(), folders.begin(), folders.end());
        }
    }

    const DataEntry& entryOf(std::int32_t id) const { return const_cast<Merge*>(this)->takeableEntryOf(id); }
    // The version a kept or beside record is written from; only emit moves out of it.
    DataEntry& takeableEntryOf(std::int32_t id) {
        const auto kept = kept_.find(id);
        if (kept != kept_.end()) return *kept->second.entry;
        for (auto& [theirId, beside] : besides_)
            if (beside.id == id) return beside;
        static DataEntry none;
        none = DataEntry();
        return none;
    }

    void emit() {
        result_.records.reserve(kept_.size() + besides_.size());
        std::unordered_set<std::int32_t> emitted;
        auto emitFrom = [&](std::int32_t rootParent, const std::vector<std::int32_t>& firsts) {
            struct Level {
                std::vector<std::int32_t> ids;
                std::size_t next;
                std::int32_t parentId;
            };
            std::vector<Level> levels{{firsts, 0, rootParent}};
            while (!levels.empty()) {
                Level& level = levels.back();
                if (level.next == level.ids.size()) {
                    levels.pop_back();
                    continue;
                }
                const std::int32_t id = level.ids[level.next++];
                if (!emitted.insert(id).second) continue;
                DataEntry entry = std::move(takeableEntryOf(id));
                entry.id = id;
                entry.parentId = level.parentId;
                const auto kept = kept_.find(id);
                if (kept != kept_.end() && entry.isFolder())
                    entry.kind = static_cast<std::uint8_t>((entry.kind & ~KIND_EXPANDED) |
                                                           (kept->second.expanded ? KIND_EXPANDED : 0));
                const bool folder = entry.isFolder();
                result_.records.push_back(std::move(entry));
                const auto children = childrenOf_.find(id);
                if (folder && children != childrenOf_.end())
                    levels.push_back({{children->second.begin(), children->second.end()}, 0, id});
            }
        };
        const auto top = childrenOf_.find(TOP_LEVEL_PARENT);
        if (top != childrenOf_.end()) emitFrom(TOP_LEVEL_PARENT, {top->second.begin(), top->second.end()});
        // What a loop left out of the walk goes to the top level: nothing kept is lost.
        for (const std::vector<DataEntry>* side : {&theirs_, &ours_})
            for (const DataEntry& entry : *side) {
                const std::int32_t id = side == &ours_ ? ourId(entry.id) : entry.id;
                if (kept_.count(id) && !emitted.count(id)) emitFrom(TOP_LEVEL_PARENT, {id});
            }
    }

    const MergeBase* base_;
    // Records move out of them into the result as it is written, each once.
    std::vector<DataEntry>& ours_;
    std::vector<DataEntry>& theirs_;
    std::int32_t& counter_;
    const Text& conflictMark_;
    MergeResult result_;
    IdSet taken_;
    std::unordered_map<std::int32_t, std::int32_t> renamed_;
    std::unordered_map<std::int32_t, std::size_t> oursAt_;
    std::unordered_map<std::int32_t, std::size_t> theirsAt_;
    std::unordered_map<std::int32_t, std::int32_t> oursPrevious_;
    std::unordered_map<std::int32_t, std::int32_t> theirsPrevious_;
    std::unordered_map<std::int32_t, Kept> kept_;
    std::vector<std::pair<std::int32_t, DataEntry>> besides_;  // theirs' id, ours beside it
    std::unordered_map<std::int32_t, std::list<std::int32_t>> childrenOf_;
    std::unordered_map<std::int32_t, std::list<std::int32_t>::iterator> positionOf_;
};

}  // namespace

std::uint64_t contentHash(const DataEntry& entry) {
    ContentHash hash;
    hashValue(hash, static_cast<std::uint8_t>(entry.kind & ~KIND_EXPANDED));
    hashValue(hash, entry.icon);
    hashValue(hash, entry.created);
    hashText(hash, entry.title);
    hashText(hash, entry.data);
    hashText(hash, entry.options.get());
    hashText(hash, entry.extra.get());
    return hash.value();
}

void MergeBase::add(const DataEntry& entry) {
    std::int32_t& last = lastChildOf_[entry.parentId];
    records_.push_back({entry.id, entry.parentId, last, contentHash(entry)});
    last = entry.id;
}

void MergeBase::seal() {
    lastChildOf_ = {};
    records_.shrink_to_fit();
    std::sort(records_.begin(), records_.end(), [](const Record& a, const Record& b) { return a.id < b.id; });
}

const MergeBase::Record* MergeBase::find(std::int32_t id) const {
    const auto found = std::lower_bound(records_.begin(), records_.end(), id,
                                        [](const Record& record, std::int32_t value) { return record.id < value; });
    return found != records_.end() && found->id == id ? &*found : nullptr;
}

MergeResult mergeTrees(const MergeBase* base, std::vector<DataEntry> ours, std::vector<DataEntry> theirs,
                       std::int32_t& counter, const Text& conflictMark) {
    return Merge(base, ours, theirs, counter, conflictMark).run();
}

}  // namespace v3
