// The conflict copies that sync engines leave beside the data file: merged into it by
// record, like a file another PC changed, then moved out of the way into the backups.
#include <filesystem>
#include <system_error>

#include "base/Format.h"
#include "base/Log.h"
#include "base/ResourceIds.h"
#include "core/data/EngineConflicts.h"
#include "core/features/DataSession.h"
#include "core/io/FileIO.h"

namespace v3 {

int DataSession::mergeEngineConflictCopies() {
    if (!tree_ || init_.dataReadOnly || init_.dataPath.empty() || init_.dataPath != loadedPath_) return 0;
    if (dataFiles_.backupFolder().empty()) return 0;
    System& system = platform_.system();
    const Text mark = system.loadString(IDS_MERGE_CONFLICT_MARK);
    Text names;
    int merged = 0;
    int conflicts = 0;
    for (const Text& copy : findEngineConflictCopies(init_.dataPath)) {
        if (holdsTheDataFileAsItIs(copy)) {
            V3_LOG(u"conflict copy \"%s\" is the data file as it is: left until the other version comes", copy);
            continue;
        }
        std::optional<std::vector<DataEntry>> records = tree_->readRecordsAsStored(copy, init_.dataFormat);
        if (!records) {
            V3_LOG(u"conflict copy not merged \"%s\": %s", copy, tree_->lastFileProblem());
            continue;
        }
        const MergeBase base = sharedBase(copy);
        // The data file's records are the ones in place: the copy's side is renumbered
        // where ids collide and set beside where both changed a record.
        std::vector<DataEntry> file;
        tree_->collectTree(tree_->control().rootItem(), file, true);
        const MergeBase before = MergeBase::of(file);
        MergeResult result = mergeTrees(&base, std::move(*records), std::move(file), tree_->counters().nextId, mark);
        if (MergeBase::of(result.records) == before) {
            // All it holds is here already (the other PC merged it first): nothing to tell.
            V3_LOG(u"conflict copy \"%s\" brought nothing new", copy);
            if (!moveIntoBackups(copy)) V3_LOG(u"conflict copy not moved \"%s\"", copy);
            continue;
        }
        if (!takeMerged(std::move(result.records))) continue;
        conflicts += result.conflicts;
        ++merged;
        V3_LOG(u"merged conflict copy \"%s\": %d changed on both sides", copy, result.conflicts);
        if (!names.empty()) names += u"\n";
        names += toPath(copy).filename().u16string();
        if (!moveIntoBackups(copy)) V3_LOG(u"conflict copy not moved \"%s\"", copy);
    }
    if (merged == 0) return 0;
    saveData();
    const Text both =
        conflicts > 0 ? formatText(system.loadString(IDS_ENGINE_COPIES_CONFLICTS), conflicts, mark) : Text();
    showMessage(formatText(system.loadString(IDS_ENGINE_COPIES_MERGED), displayPath(init_.dataPath), names,
                           displayPath(dataFiles_.backupFolder())) +
                    both,
                MessageIcon::Information);
    return merged;
}

bool DataSession::holdsTheDataFileAsItIs(const Text& copy) const {
    if (statFile(copy).size != statFile(init_.dataPath).size) return false;
    const std::optional<std::string> copied = readFileBytes(copy);
    return copied && copied == readFileBytes(init_.dataPath);
}

MergeBase DataSession::sharedBase(const Text& copy) {
    const std::int64_t copyWritten = statFile(copy).writeTime;
    std::optional<std::vector<DataEntry>> records;
    dataFiles_.newestLoadableBackup(init_.dataPath, [&](const Text& backup) {
        if (statFile(backup).writeTime > copyWritten) return false;
        records = tree_->readRecordsAsStored(backup, init_.dataFormat);
        return records.has_value();
    });
    return records ? MergeBase::of(*records) : MergeBase();
}

bool DataSession::moveIntoBackups(const Text& copy) {
    const std::filesystem::path folder = toPath(dataFiles_.backupFolder());
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    std::filesystem::path target = folder / toPath(copy).filename();
    if (std::filesystem::exists(target, error))
        target = toPath(timeStampedPath(target.u16string(), u"", u"", platform_.clock().localTime()));
    std::filesystem::rename(toPath(copy), target, error);
    return !error;
}

}  // namespace v3
