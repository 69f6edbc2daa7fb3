#include "core/data/PluginRecords.h"

#include <algorithm>
#include <unordered_map>

#include "core/data/TreeDepth.h"

namespace v3 {

namespace {

using Fault = PluginTreeProblem::Fault;

constexpr std::uint32_t KIND_BITS = KIND_ONETIME | KIND_PERMANENT | KIND_FOLDER | KIND_HISTORY;

bool validKind(std::uint32_t kind) {
    const std::uint32_t bits = kind & KIND_BITS;
    // Unknown bits are refused while the value is still 32 bits wide; once copyPluginRecords
    // narrows it to eight, a high bit would vanish unnoticed.
    if (kind & ~static_cast<std::uint32_t>(KIND_BITS | KIND_EXPANDED)) return false;
    if (bits == 0 || (bits & (bits - 1)) != 0) return false;  // exactly one
    return !(kind & KIND_EXPANDED) || (bits & KIND_FOLDER_MASK);
}

// The length is judged before chars is touched, and an empty text may come with a null pointer;
// out then keeps the empty value it started with.
bool copyText(const Vrilo3DataText& text, Text& out) {
    if (text.length > MAX_PLUGIN_TEXT_LENGTH) return false;
    if (text.length == 0) return true;
    if (!text.chars) return false;
    out.assign(reinterpret_cast<const char16_t*>(text.chars), text.length);
    return true;
}

std::optional<std::vector<DataEntry>> refuse(PluginTreeProblem& problem, Fault fault, std::int32_t id = 0,
                                             std::int32_t other = 0) {
    problem = {fault, id, other};
    return std::nullopt;
}

}  // namespace

std::optional<std::vector<DataEntry>> copyPluginRecords(const Vrilo3DataList* list, std::int32_t now,
                                                        PluginTreeProblem& problem) {
    problem = {};
    if (!list || list->structSize < VRILO3_DATA_LIST_MIN_SIZE || list->recordSize < VRILO3_DATA_RECORD_MIN_SIZE ||
        list->recordSize % alignof(Vrilo3DataRecord) != 0 || (list->count > 0 && !list->records))
        return refuse(problem, Fault::UnknownLayout);
    const bool withExtra = list->recordSize >= sizeof(Vrilo3DataRecord);

    std::vector<DataEntry> records;
    records.reserve(list->count);
    const auto* at = reinterpret_cast<const unsigned char*>(list->records);
    for (std::uint32_t i = 0; i < list->count; ++i, at += list->recordSize) {
        const auto& raw = *reinterpret_cast<const Vrilo3DataRecord*>(at);
        if (!validKind(raw.kind)) return refuse(problem, Fault::BadKind, raw.id, static_cast<std::int32_t>(raw.kind));
        DataEntry entry;
        entry.kind = static_cast<std::uint8_t>(raw.kind);
        entry.icon = raw.icon < 0 || raw.icon > ICON_KEYPRESS ? ICON_REGULAR : static_cast<std::int8_t>(raw.icon);
        entry.id = raw.id;
        entry.parentId = raw.parentId;
        entry.created = raw.created <= 0 ? now : raw.created;
        entry.modified = raw.modified <= 0 ? now : raw.modified;
        Text options;
        if (!copyText(raw.title, entry.title) || !copyText(raw.data, entry.data) || !copyText(raw.options, options))
            return refuse(problem, Fault::TextTooLong, raw.id);
        entry.options.set(std::move(options));
        if (withExtra) {
            Text extra;
            if (!copyText(raw.extra, extra)) return refuse(problem, Fault::TextTooLong, raw.id);
            entry.extra.set(std::move(extra));
        }
        records.push_back(std::move(entry));
    }

    // Ids to record indexes, sorted: one pass over 100,000 records stays in the cache.
    std::vector<std::pair<std::int32_t, std::size_t>> byId;
    byId.reserve(records.size());
    for (std::size_t i = 0; i < records.size(); ++i)
        if (records[i].id != 0) byId.emplace_back(records[i].id, i);
    std::sort(byId.begin(), byId.end());
    for (std::size_t i = 1; i < byId.size(); ++i)
        if (byId[i].first == byId[i - 1].first) return refuse(problem, Fault::DuplicateId, byId[i].first);
    auto indexOf = [&byId](std::int32_t id) -> std::optional<std::size_t> {
        const auto found = std::lower_bound(byId.begin(), byId.end(), std::make_pair(id, std::size_t{0}));
        if (found == byId.end() || found->first != id) return std::nullopt;
        return found->second;
    };

    for (const DataEntry& entry : records) {
        if (entry.parentId == TOP_LEVEL_PARENT) continue;
        const std::optional<std::size_t> parent = indexOf(entry.parentId);
        if (!parent) return refuse(problem, Fault::UnknownParent, entry.id, entry.parentId);
        if (!records[*parent].isFolder()) return refuse(problem, Fault::ParentNotFolder, entry.id, entry.parentId);
    }

    // Parents in a loop: follow each chain up until the top level or a record already
    // known to reach it; meeting the chain itself again is a loop.
    enum class Mark : std::uint8_t { Unknown, OnChain, ReachesTop };
    std::vector<Mark> marks(records.size(), Mark::Unknown);
    std::vector<std::size_t> chain;
    for (std::size_t start = 0; start < records.size(); ++start) {
        chain.clear();
        std::size_t at = start;
        for (;;) {
            if (marks[at] == Mark::ReachesTop) break;
            if (marks[at] == Mark::OnChain)
                return refuse(problem, Fault::ParentLoop, records[at].id, records[at].parentId);
            marks[at] = Mark::OnChain;
            chain.push_back(at);
            if (records[at].parentId == TOP_LEVEL_PARENT) break;
            at = *indexOf(records[at].parentId);
        }
        for (std::size_t index : chain) marks[index] = Mark::ReachesTop;
    }
    // Folders above each record, each found once by walking up to one already known.
    std::vector<std::size_t> depth(records.size(), 0);
    std::vector<bool> known(records.size(), false);
    for (std::size_t start = 0; start < records.size(); ++start) {
        chain.clear();
        std::size_t at = start;
        while (!known[at] && records[at].parentId != TOP_LEVEL_PARENT) {
            chain.push_back(at);
            at = *indexOf(records[at].parentId);
        }
        known[at] = true;  // a top-level record, depth 0, or one found before
        for (auto it = chain.rbegin(); it != chain.rend(); at = *it++) {
            depth[*it] = depth[at] + 1;
            known[*it] = true;
        }
        if (depth[start] > MAX_FOLDER_DEPTH)
            return refuse(problem, Fault::TooDeep, records[start].id, static_cast<std::int32_t>(MAX_FOLDER_DEPTH));
    }
    return records;
}

std::vector<std::size_t> topDownOrder(const std::vector<DataEntry>& records) {
    std::unordered_map<std::int32_t, std::vector<std::size_t>> childrenOf;
    for (std::size_t i = 0; i < records.size(); ++i) childrenOf[records[i].parentId].push_back(i);
    std::vector<std::size_t> order, pending;
    order.reserve(records.size());
    auto pushChildren = [&](std::int32_t parentId) {
        const auto found = childrenOf.find(parentId);
        if (found == childrenOf.end()) return;
        for (auto it = found->second.rbegin(); it != found->second.rend(); ++it) pending.push_back(*it);
    };
    pushChildren(TOP_LEVEL_PARENT);
    while (!pending.empty()) {
        const std::size_t at = pending.back();
        pending.pop_back();
        order.push_back(at);
        if (records[at].isFolder() && records[at].id != 0) pushChildren(records[at].id);
    }
    return order;
}

void PluginRecordList::add(const DataEntry& entry) {
    auto text = [](const Text& value) {
        return Vrilo3DataText{reinterpret_cast<const Vrilo3Char*>(value.c_str()),
                              static_cast<std::uint32_t>(value.size())};
    };
    records_.push_back({entry.kind, entry.icon, entry.id, entry.parentId, entry.created, entry.modified,
                        text(entry.title), text(entry.data), text(entry.options.get()), text(entry.extra.get())});
}

const Vrilo3DataList* PluginRecordList::list() {
    const Vrilo3DataText extra = extra_ ? Vrilo3DataText{reinterpret_cast<const Vrilo3Char*>(extra_->c_str()),
                                                         static_cast<std::uint32_t>(extra_->size())}
                                        : Vrilo3DataText{nullptr, 0};
    list_ = {sizeof(Vrilo3DataList),   VRILO3_DATA_LIST_VERSION,
             sizeof(Vrilo3DataRecord), static_cast<std::uint32_t>(records_.size()),
             records_.data(),          extra};
    return &list_;
}

}  // namespace v3
