#pragma once
// The records exchanged with data plug-ins: the program's list handed to writeDataFile,
// and the list a plug-in returns, checked against the rules of the tree before any of it
// is loaded, its icons and times repaired and, on import, its ids fitted to the data
// already loaded.
#include <cstdint>
#include <optional>
#include <vector>

#include "core/data/DataEntry.h"
#include "vrilo3_data_plugin.h"

namespace v3 {

// Longest text a plug-in may return, in UTF-16 units: the longest an item holds.
inline constexpr std::uint32_t MAX_PLUGIN_TEXT_LENGTH = MAX_ITEM_TEXT_LENGTH;

// Why a plug-in's list was refused. `id` (and `other`) name the records concerned.
struct PluginTreeProblem {
    enum class Fault {
        None,
        UnknownLayout,
        BadKind,
        DuplicateId,
        UnknownParent,
        ParentNotFolder,
        ParentLoop,
        TextTooLong,
        TooDeep
    };
    Fault fault = Fault::None;
    std::int32_t id = 0;
    std::int32_t other = 0;
};

// The plug-in's records in list order, or nothing (and `problem` says why) when the list
// breaks a rule of the tree: a layout this build does not know, a kind that is not
// exactly one of data, one-time, folder or history (expanded only on a folder), an id
// used twice, a parent that is not in the list or not a folder, parents in a loop, a
// text over MAX_PLUGIN_TEXT_LENGTH, folders nested deeper than MAX_FOLDER_DEPTH. Lists
// of the first layout (records without `extra`) are read as far as they go. An id of 0 is no id: the caller gives a fresh one.
// Repairs: an icon below 0 or past the last icon kind becomes 0; a time of 0 or less
// becomes `now`.
std::optional<std::vector<DataEntry>> copyPluginRecords(const Vrilo3DataList* list, std::int32_t now,
                                                        PluginTreeProblem& problem);

// The records that `copyPluginRecords` accepted, as the tree shows them: from the top
// level, depth first. Imports give their new ids in this order.
std::vector<std::size_t> topDownOrder(const std::vector<DataEntry>& records);

// The program's records as the list writeDataFile takes. It points into the records
// added, which must outlive it unchanged: no copy of 100,000 texts on the way.
class PluginRecordList {
public:
    PluginRecordList() = default;
    PluginRecordList(const PluginRecordList&) = delete;
    PluginRecordList& operator=(const PluginRecordList&) = delete;
    void add(const DataEntry& entry);
    bool empty() const { return records_.empty(); }
    // The file's extra text, as the plug-in returned it when it read the file; it must
    // outlive the list.
    void setExtra(const Text& extra) { extra_ = &extra; }
    // Valid until the next add.
    const Vrilo3DataList* list();

private:
    std::vector<Vrilo3DataRecord> records_;
    const Text* extra_ = nullptr;
    Vrilo3DataList list_{};
};

}  // namespace v3
