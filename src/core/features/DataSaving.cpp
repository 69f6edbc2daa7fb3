// Saving the data file, and what a failed save does: the session's data is never lost
// with it. Before anything is asked, the data goes to an emergency copy in the backup
// folder; the user learns why the save failed and where the copy is, and may try again,
// save to another file, or go on (at exit: quit, after a question). At the end of the
// logon nothing is asked: the copy is noted in the state for the next start.
#include <optional>
#include <string>

#include "base/Format.h"
#include "base/Log.h"
#include "base/ResourceIds.h"
#include "core/data/TreeDepth.h"
#include "core/features/AppMessage.h"
#include "core/features/DataSession.h"
#include "core/io/FileIO.h"
#include "core/io/FileLock.h"
#include "core/io/SaveFailure.h"

namespace v3 {

namespace {

// The sentence of the failure's message that says where the session's data is now.
Text whereTheDataIsKept(System& system, const Text& emergencyCopy) {
    if (emergencyCopy.empty()) return system.loadString(IDS_EMERGENCY_COPY_FAILED);
    return formatText(system.loadString(IDS_EMERGENCY_COPY_KEPT), displayPath(emergencyCopy));
}

}  // namespace

void DataSession::saveData(SaveMoment moment) {
    if (!mayWriteDataFile()) return;
    if (!recordChanges_.changedSince(savedAt_)) return;  // no bytes made, none compared
    const ChangeCount::Stamp saving = recordChanges_.stamp();
    if (saveUntilSettled(moment)) savedAt_ = saving;
}

bool DataSession::mayWriteDataFile() const {
    if (init_.dataReadOnly || init_.dataPath.empty() || !tree_) return false;
    if (init_.dataPath != loadedPath_) {
        V3_LOG(u"data file not loaded, not written \"%s\"", init_.dataPath);
        return false;
    }
    return true;
}

bool DataSession::saveUntilSettled(SaveMoment moment) {
    std::optional<Text> emergencyCopy;  // made at the first failure, kept for the retries
    for (;;) {
        Text problem;
        if (saveOnce(problem)) return true;
        if (!emergencyCopy) emergencyCopy = writeEmergencyCopy();
        if (moment == SaveMoment::EndOfSession) {
            if (!emergencyCopy->empty()) init_.noteEmergencyCopy(*emergencyCopy);
            return false;
        }
        switch (askAfterFailedSave(moment, problem, *emergencyCopy)) {
        case AfterFailedSave::TryAgain:
            break;
        case AfterFailedSave::SaveElsewhere:
            if (saveToAnotherFile()) return true;
            break;
        case AfterFailedSave::GoOn:
            return false;
        }
    }
}

DataSession::AfterFailedSave DataSession::askAfterFailedSave(SaveMoment moment, const Text& problem,
                                                             const Text& emergencyCopy) {
    System& system = platform_.system();
    const Text kept = whereTheDataIsKept(system, emergencyCopy);
    const int textId = moment == SaveMoment::AtExit ? IDS_SAVE_FAILED_AT_EXIT : IDS_SAVE_FAILED_RUNNING;
    const MessageResult answer =
        showAppMessage(platform_, views_.frame(),
                       formatText(system.loadString(textId), displayPath(init_.dataPath), problem, kept),
                       MessageIcon::Warning, MessageButtons::YesNoCancel);
    if (answer == MessageResult::Yes) return AfterFailedSave::TryAgain;
    if (answer == MessageResult::No) return AfterFailedSave::SaveElsewhere;
    if (moment == SaveMoment::Running) return AfterFailedSave::GoOn;
    // Only a plain No goes back to the choice: a box closed otherwise lets the exit go on.
    const MessageResult quit =
        showAppMessage(platform_, views_.frame(), formatText(system.loadString(IDS_QUIT_WITHOUT_SAVING), kept),
                       MessageIcon::Question, MessageButtons::YesNo);
    return quit == MessageResult::No ? AfterFailedSave::TryAgain : AfterFailedSave::GoOn;
}

bool DataSession::saveOnce(Text& problem) {
    // The format only makes the bytes; backups and the check for changes by other
    // programs are the same for all of them.
    Text savedAs;
    int conflicts = 0;
    const SaveResult result = dataFiles_.save(
        init_.dataPath,
        [this](AtomicFileWriter& writer) { return tree_->writeRecords(writer, init_.dataFormat, nullptr); }, &savedAs,
        [this, &conflicts] { return mergeChangedFile(conflicts); });
    System& system = platform_.system();
    if (result == SaveResult::Saved || result == SaveResult::Merged) rememberBase();
    if (result == SaveResult::Failed) {
        problem = saveProblem(savedAs.empty() ? init_.dataPath : savedAs);
        V3_LOG(u"data file not saved \"%s\": %s", init_.dataPath, problem);
        return false;
    }
    if (result == SaveResult::LockHeld) {
        showMessage(formatText(system.loadString(IDS_DATA_FILE_LOCK_HELD),
                               displayPath(FileLock::lockPath(init_.dataPath)), displayPath(savedAs)),
                    MessageIcon::Warning);
    } else if (result == SaveResult::Merged) {
        V3_LOG(u"merged vrilo3 data \"%s\": %d changed on both sides", savedAs, conflicts);
        inStep_ = recordChanges_.stamp();
        if (conflicts > 0)
            showMessage(formatText(system.loadString(IDS_DATA_FILE_MERGED), displayPath(init_.dataPath), conflicts,
                                   system.loadString(IDS_MERGE_CONFLICT_MARK)),
                        MessageIcon::Information);
    } else if (result == SaveResult::Conflict) {
        // A file that is gone was deleted, not changed: nothing was left as it is.
        const int textId = fileExists(init_.dataPath) ? IDS_DATA_FILE_CONFLICT : IDS_DATA_FILE_DELETED;
        showMessage(formatText(system.loadString(textId), displayPath(init_.dataPath), displayPath(savedAs)),
                    MessageIcon::Warning);
    } else {
        V3_LOG(u"wrriten vrilo3 data \"%s\"", savedAs);
        inStep_ = recordChanges_.stamp();  // the data file itself holds the tree now
    }
    // Said once a session: a disk that stays full would otherwise ask at every save.
    if (dataFiles_.takeBackupFailure())
        showMessage(formatText(system.loadString(IDS_BACKUP_FAILED), displayPath(dataFiles_.backupFolder())),
                    MessageIcon::Warning);
    return true;
}

bool DataSession::mergeChangedFile(int& conflicts) {
    std::optional<std::vector<DataEntry>> theirs = tree_->readRecordsAsStored(init_.dataPath, init_.dataFormat);
    if (!theirs) {
        V3_LOG(u"changed data file not merged \"%s\": %s", init_.dataPath, tree_->lastFileProblem());
        return false;
    }
    // Records that are never saved (the cleared children of a folder) stay in the tree:
    // the other side never has them, so they count as ours.
    std::vector<DataEntry> ours;
    tree_->collectTree(tree_->control().rootItem(), ours, true);
    MergeResult merged = mergeTrees(&mergeBase_, std::move(ours), std::move(*theirs), tree_->counters().nextId,
                                    platform_.system().loadString(IDS_MERGE_CONFLICT_MARK));
    conflicts = merged.conflicts;
    return takeMerged(std::move(merged.records));
}

bool DataSession::takeMerged(std::vector<DataEntry> records) {
    // Moves on both sides may nest folders deeper than any reader takes: such a tree is
    // never written, so the file still reads at the next start.
    if (deepestNesting(records) > MAX_FOLDER_DEPTH) {
        V3_LOG(u"merged data nests deeper than %d folders: not taken", MAX_FOLDER_DEPTH);
        return false;
    }
    tree_->replaceTree(std::move(records));
    return true;
}

void DataSession::rememberBase() {
    mergeBase_ = MergeBase();
    if (!tree_) return;
    tree_->visitSavedTree([this](const DataEntry& entry) { mergeBase_.add(entry); });
    mergeBase_.seal();
}

Text DataSession::saveProblem(const Text& path) {
    if (!tree_->lastFileProblem().empty()) return tree_->lastFileProblem();
    // About what the save was to write: the size of the file it replaces, or more.
    const FileIdentity existing = statFile(path);
    const SaveFailureFacts facts = examineFailedSave(platform_.system(), path, existing.exists ? existing.size : 0);
    V3_LOG(u"save failure: folder %d, read-only %d, writable %d, free %s of %s needed", facts.folderExists,
           facts.fileReadOnly, facts.folderWritable, fromAscii(std::to_string(facts.freeBytes)),
           fromAscii(std::to_string(facts.neededBytes)));
    const SaveFailureCause cause = causeOf(facts);
    return platform_.system().loadString(causeTextId(cause));
}

Text DataSession::writeEmergencyCopy() {
    const Text& folder = dataFiles_.backupFolder();
    if (folder.empty()) return Text();
    std::error_code ignored;
    std::filesystem::create_directories(toPath(folder), ignored);
    // One copy a session, brought up to date by each failed save: a disk that stays full
    // does not fill the backup folder with copies.
    if (emergencyCopy_.empty()) {
        emergencyCopy_ = emergencyCopyPath(folder, init_.dataPath, platform_.clock().localTime());
    }
    const Text& path = emergencyCopy_;
    AtomicFileWriter writer(platform_.system(), path);
    if (!tree_->writeRecords(writer, FORMAT_NATIVE, nullptr) || !writer.commit()) {
        V3_LOG(u"no emergency copy \"%s\"", path);
        return Text();
    }
    V3_LOG(u"emergency copy \"%s\"", path);
    return path;
}

bool DataSession::saveToAnotherFile() {
    const std::optional<ExportTarget> target = askExportTarget();
    if (!target) return false;
    const SaveResult result = dataFiles_.save(target->path, [this, &target](AtomicFileWriter& writer) {
        return tree_->writeRecords(writer, target->format, nullptr);
    });
    if (result == SaveResult::Failed) {
        showMessage(formatText(platform_.system().loadString(IDS_SAVE_AS_FAILED), displayPath(target->path),
                               saveProblem(target->path)),
                    MessageIcon::Warning);
        return false;
    }
    V3_LOG(u"data saved to another file \"%s\" %s", target->path, target->format);
    init_.dataPath = target->path;
    init_.dataFormat = target->format;
    init_.dataReadOnly = false;
    init_.writeStateData();
    dataFiles_.loaded(target->path, statFile(target->path));
    rememberBase();
    loadedPath_ = target->path;
    inStep_ = recordChanges_.stamp();
    return true;
}

void DataSession::tellOfLastEmergencyCopy() {
    const Text copy = init_.takeEmergencyCopyNote();
    if (copy.empty()) return;
    showMessage(formatText(platform_.system().loadString(IDS_EMERGENCY_COPY_LAST_SESSION), displayPath(init_.dataPath),
                           displayPath(copy)),
                MessageIcon::Warning);
}

}  // namespace v3
