#pragma once
// The data session: the data tree over the tree control the windows bring, the data
// file it was read from, and the dialogs that choose a new one.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "base/Text.h"
#include "core/config/Init.h"
#include "core/data/DataFileFilters.h"
#include "core/data/DataFileKeeper.h"
#include "core/data/TreeMerge.h"
#include "core/data/Vrilo3Tree.h"
#include "core/features/Views.h"
#include "platform/Platform.h"

namespace v3 {

// The name (before DATA_FILE_SUFFIX) the first start proposes for a new data file, in the
// settings' folder.
inline constexpr char16_t NEW_DATA_FILE_STEM[] = u"data";

class DataSession {
public:
    DataSession(Platform& platform, CInit& init, const AppViews& views);
    DataSession(const DataSession&) = delete;
    DataSession& operator=(const DataSession&) = delete;

    // Null until a tree control is attached.
    CVrilo3Tree* tree() { return tree_.get(); }
    const CVrilo3Tree* tree() const { return tree_.get(); }

    // A control other than the current one gets a new, empty tree object (the old one and
    // its records go); the same control keeps the tree as it is.
    void attachControl(TreeControl* control);
    // At start: the item images, the counters, then the data file of the state or,
    // failing that, the first-start dialog; false when the user quits there.
    bool open();

    bool SelectFile();
    Text askNewDataFilePath();
    // The export dialog: the native file type first (the default), then one per data
    // plug-in; nothing when cancelled.
    std::optional<ExportTarget> askExportTarget();
    // When a save is made decides what a failed one may ask: while the program goes on
    // (after a popup, before a plug-in is called), at "Exit(&X)", or at the end of the
    // logon, when there is no time for questions.
    enum class SaveMoment { Running, AtExit, EndOfSession };
    // Writes the tree to the data file, unless it is read-only, was never loaded this
    // session (a file that could not be read is never written over) or nothing changed
    // since the last save (no bytes are made then). A failed save keeps
    // the session's data in an emergency copy in the backup folder, says why, and offers
    // to try again, to save to another file, or to go on (at exit: to quit after a
    // question); at the end of the logon the copy is noted for the next start instead.
    void saveData(SaveMoment moment = SaveMoment::Running);
    // The conflict copies a sync engine left beside the data file (EngineConflicts.h),
    // each merged into the tree by record, the data file's version kept in place where
    // both changed a record, and moved into the backup folder (a copy that holds the data
    // file as it is stays until the engine brings the other version); the data file is saved and
    // the user told once what was merged. A copy that does not read stays where it is.
    // Done at start, and for the watcher of the data file's folder when a copy appears.
    // Returns how many copies were merged.
    int mergeEngineConflictCopies();
    // ---- Another program's change of the data file (DataFileReload.cpp)
    // The file a save writes; empty until one is loaded or made.
    const Text& loadedPath() const { return loadedPath_; }
    // Whether the data file is no longer the one this session loaded or last wrote.
    bool dataFileChangedOutside() const;
    // Whether the tree holds changes of ours that the data file has not got.
    bool hasOwnChanges() const { return recordChanges_.changedSince(inStep_); }
    // Takes the changed data file in, keeping the view (CVrilo3Tree::reloadKeepingView);
    // from then on it is the file saves compare with. False, with `problem` saying why,
    // when it did not read whole; the tree is then as it was.
    bool reloadChangedDataFile(Text& problem);

    // The changes of the records, whichever tree object holds them now.
    const ChangeCount& recordChanges() const { return recordChanges_; }
    void watchRecordChanges(std::function<void()> onChange) { recordChanges_.watch(std::move(onChange)); }
    // Gives a new tree object what the start gives it: the state counters, the item
    // images and the data plug-ins.
    void setUpTree();
    // A message box over the main frame.
    void showMessage(int textId, MessageIcon icon);
    void showMessage(const Text& text, MessageIcon icon);

private:
    // The first-start dialog until a data file is set; false when the user quits.
    bool runFirstStart();
    // ---- Keeping the data file safe (DataFileSafety.cpp)
    // The data file of the state at start; a missing file offers the newest backup.
    // False when neither was loaded.
    bool openDataFileAtStart();
    // After `path` was loaded in `format`: saves compare with it; a damaged file is
    // copied aside, the user told, and the newest backup offered.
    void watchLoadedDataFile(const Text& path, const Text& format);
    // Shows `text` with the question whether to open `backup`; on Yes loads it in place
    // of the records read. True when the backup was loaded.
    bool offerBackup(const Text& text, const Text& backup, const Text& format);
    bool askToOpenBackup(Text text, const Text& backup);
    bool loadBackup(const Text& backup, const Text& format);
    // The data file of the state exists but did not read: the user learns where it is and
    // why, and may open its newest backup that reads (the file itself kept aside first).
    // True when the backup was loaded.
    bool reportUnreadableDataFile();
    // The newest backup of `path` that reads cleanly in `format`.
    std::optional<Text> newestLoadableBackup(const Text& path, const Text& format) const;
    // The note a session that ended unsaved left in the state: where its data is.
    void tellOfLastEmergencyCopy();

    // ---- Saving (DataSaving.cpp)
    // Whether a save may write the data file at all: it is not read-only and is the file
    // this session loaded.
    bool mayWriteDataFile() const;
    // Saves until the data is in a file or the user (or the end of the logon) lets it be;
    // true when it was saved. The first failure makes the emergency copy.
    bool saveUntilSettled(SaveMoment moment);
    // What the user chose when a save failed.
    enum class AfterFailedSave { TryAgain, SaveElsewhere, GoOn };
    // Says why the save failed and where `emergencyCopy` is (empty: it failed too), and
    // asks what next; at exit, going on asks first whether to quit without saving.
    AfterFailedSave askAfterFailedSave(SaveMoment moment, const Text& problem, const Text& emergencyCopy);
    // One attempt at the data file: false when nothing was saved; `problem` then says why.
    bool saveOnce(Text& problem);
    // Why the save of `path` failed, for the user: the writer's words, or what the file
    // system shows.
    Text saveProblem(const Text& path);
    // The data file as another program or PC changed it, merged into the tree by record
    // against the base; false when it does not read as a data file of its format. How
    // many records were changed differently on both sides goes to `conflicts`.
    bool mergeChangedFile(int& conflicts);
    // Whether an engine's conflict copy holds the very bytes of the data file: our own
    // version, which the engine set aside on finding the file changed on another PC too, and
    // which it is about to replace with that PC's. Merged then, it would bring nothing, and
    // once moved away the other PC could no longer merge it: it waits for the other version.
    bool holdsTheDataFileAsItIs(const Text& copy) const;
    // The base of an engine's conflict copy: the newest backup of the data file written
    // before the copy was, which both sides had; none when no backup is that old.
    MergeBase sharedBase(const Text& copy);
    // Moves an engine's merged conflict copy into the backup folder; false when it stayed.
    bool moveIntoBackups(const Text& copy);
    // The merged records in place of the tree's; false (the tree as it was) when they
    // nest deeper than a data file may.
    bool takeMerged(std::vector<DataEntry> records);
    // What the data file holds now (after a load or a save), kept for the next merge.
    void rememberBase();
    // The session's data, natively, into the backup folder (the same file at each
    // failure of the session); its path, empty when even that failed.
    Text writeEmergencyCopy();
    // The save dialog for a file in place of the data file; true when the data was
    // saved there, which is the data file from then on.
    bool saveToAnotherFile();

    // The data file read or created this session: the only one a save may write.
    Text loadedPath_;
    // Where this session's emergency copy is, once a save has failed.
    Text emergencyCopy_;
    Platform& platform_;
    CInit& init_;
    const AppViews& views_;
    TreeControl* control_ = nullptr;
    std::unique_ptr<CVrilo3Tree> tree_;
    // Damaged files kept aside, backups, changes by other programs never overwritten.
    DataFileKeeper dataFiles_{platform_};
    ChangeCount recordChanges_;
    ChangeCount::Stamp savedAt_ = ChangeCount::kNothingSeen;  // what the data file holds
    MergeBase mergeBase_;                                     // the data file as last loaded or written, compactly
    // When the tree last held what the data file holds, as loaded, reloaded or saved.
    ChangeCount::Stamp inStep_ = ChangeCount::kNothingSeen;
};

}  // namespace v3
