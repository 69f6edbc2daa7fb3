#pragma once
// Keeps the user's data file from harm across saves: a save replaces the file only when
// it is still the one this program loaded or last wrote (checked under a lock, so two
// programs that share the file never both replace it unseen), and keeps the previous
// file as a backup first. When another program has changed the file, ours goes beside
// it as "<stem>.conflict-YYYYMMDD-HHMMSS<extension>" and later saves of this session go
// there too, unless the caller can merge the changed file into its data: then the merged
// data replaces it, still under the lock. A file that did not read cleanly is copied
// aside unchanged.
#include <functional>
#include <optional>

#include "base/Text.h"
#include "core/io/FileIO.h"
#include "core/io/FileIdentity.h"

namespace v3 {

class Platform;

enum class SaveResult {
    Saved,      // the file was replaced
    Unchanged,  // the file already held these bytes: nothing was written
    Merged,     // another program changed the file: its changes and ours replaced it
    Conflict,   // another program changed the file: ours was saved as a conflict copy
    LockHeld,   // the file's lock stayed held: ours was saved as a conflict copy, and the
                // next save tries the file again
    Failed,     // nothing could be saved
};

class DataFileKeeper {
public:
    explicit DataFileKeeper(Platform& platform) : platform_(platform) {}

    // Where backups go; none are made while it is empty.
    void setBackupFolder(const Text& folder) { backupFolder_ = folder; }
    const Text& backupFolder() const { return backupFolder_; }

    // `path` was read, or found missing, with this identity: saves compare with it. A
    // damaged file (kept aside already) is not backed up when it is replaced.
    void loaded(const Text& path, const FileIdentity& identity, bool damaged = false);
    // The file loaded last is not to be written this session (a damaged file that could
    // not be copied aside): its saves do nothing.
    void leaveAlone() { leftAlone_ = true; }

    // True when `path`, the file loaded last, is no longer what this session loaded or last
    // wrote: another program changed, replaced or removed it. False for any other file, and
    // after a conflict, when this session's saves go to its own copy.
    bool changedOutside(const Text& path) const;

    // Writes the file with `write` into a temporary file and puts it in place by the
    // rules above. `savedAs` tells where the bytes went (the file or its conflict copy).
    // When the file was changed by another program, `mergeChanged` (if given) is asked,
    // under the lock, to take its changes into the data that `write` writes; false when
    // the file is no data file it can read, which then stays as it is.
    SaveResult save(const Text& path, const std::function<bool(AtomicFileWriter&)>& write, Text* savedAs = nullptr,
                    const std::function<bool()>& mergeChanged = {});

    // True once, after the first save of this session that could not make its backup (a
    // full disk): the caller tells the user then, and not at every later save.
    bool takeBackupFailure();

    // A copy of `path`, byte for byte, as "<path>.damaged-YYYYMMDD-HHMMSS"; empty when
    // it could not be made.
    Text keepDamaged(const Text& path);

    // The newest backup of `dataPath` for which `readsCleanly` holds (it reads, without
    // damage, in the data file's format), if any.
    std::optional<Text> newestLoadableBackup(const Text& dataPath,
                                             const std::function<bool(const Text& backup)>& readsCleanly) const;

    // Removes what an interrupted save of `path` left: temporary files and a stale lock.
    static void tidy(const Text& path);

private:
    // Replaces `target` (the watched file when `watched`) with the writer's bytes after
    // a backup of it, unless they are what it holds already.
    SaveResult replace(const Text& target, bool watched, bool existed, AtomicFileWriter& writer);

    Platform& platform_;
    Text backupFolder_;
    Text watchedPath_;
    FileIdentity expected_;
    bool expectedDamaged_ = false;
    bool leftAlone_ = false;
    enum class BackupFailure { None, Untold, Told } backupFailure_ = BackupFailure::None;
    Text redirectedTo_;  // after a conflict: where this session's saves of watchedPath_ go
};

// Where the session's data goes when a save fails: "<folder>\<stem>.emergency-YYYYMMDD-HHMMSS.v3d",
// native whatever the data file's format.
Text emergencyCopyPath(const Text& folder, const Text& dataPath, const LocalTime& now);

}  // namespace v3
