#include "core/data/DataFileKeeper.h"

#include <filesystem>
#include <system_error>

#include "base/Log.h"
#include "core/data/Backups.h"
#include "core/data/DataFile.h"
#include "core/io/FileLock.h"
#include "platform/Platform.h"

namespace v3 {

namespace {

// Long enough for another program's check and rename, short enough not to hold up an exit.
constexpr std::uint32_t LOCK_WAIT_MS = 3000;

Text conflictPathFor(const Text& path, const LocalTime& now) {
    const std::filesystem::path file = toPath(path);
    const Text extension = file.extension().u16string();
    // Only the extension is cut off, so the folder stays and the copy lands beside the original:
    // "notes.v3d" loses its 4 last characters and the stamp goes between "notes" and ".v3d".
    const Text withoutExtension = path.substr(0, path.size() - extension.size());
    return timeStampedPath(withoutExtension, u".conflict", extension, now);
}

}  // namespace

void DataFileKeeper::loaded(const Text& path, const FileIdentity& identity, bool damaged) {
    watchedPath_ = path;
    expected_ = identity;
    expectedDamaged_ = damaged;
    // A new load ends an earlier leaveAlone() and conflict redirection, so leaveAlone() has to be
    // called after loaded().
    leftAlone_ = false;
    redirectedTo_.clear();
}

bool DataFileKeeper::changedOutside(const Text& path) const {
    if (path != watchedPath_ || leftAlone_ || !redirectedTo_.empty()) return false;
    return !isStillTheSame(expected_, statFile(path), path);
}

SaveResult DataFileKeeper::save(const Text& path, const std::function<bool(AtomicFileWriter&)>& write, Text* savedAs,
                                const std::function<bool()>& mergeChanged) {
    const bool watched = path == watchedPath_;
    if (watched && leftAlone_) return SaveResult::Unchanged;
    const Text target = watched && !redirectedTo_.empty() ? redirectedTo_ : path;
    if (savedAs) *savedAs = target;

    AtomicFileWriter writer(platform_.system(), target);
    if (!write(writer)) return SaveResult::Failed;

    const std::unique_ptr<FileLock> lock =
        FileLock::acquire(target, platform_.system(), platform_.clock(), LOCK_WAIT_MS);
    // Without the lock another program may be replacing the file right now: ours goes aside.
    const FileIdentity before = lock ? statFile(target) : FileIdentity{};
    const bool unchangedOutside = lock && (!watched || isStillTheSame(expected_, before, target));
    // Only the file itself is merged: a conflict copy of this session is ours alone.
    if (!unchangedOutside && lock && watched && redirectedTo_.empty() && before.exists && mergeChanged &&
        mergeChanged()) {
        writer.abandon();
        AtomicFileWriter merged(platform_.system(), target);
        if (!write(merged)) return SaveResult::Failed;
        V3_LOG(u"data file changed by another program; merged \"%s\"", target);
        const SaveResult result = replace(target, watched, true, merged);
        return result == SaveResult::Failed ? result : SaveResult::Merged;
    }
    if (!unchangedOutside) {
        const Text conflict = conflictPathFor(path, platform_.clock().localTime());
        if (!writer.commitAs(conflict)) return SaveResult::Failed;
        if (savedAs) *savedAs = conflict;
        if (!lock) {
            V3_LOG(u"lock \"%s\" stayed held; saved as \"%s\"", FileLock::lockPath(target), conflict);
            return SaveResult::LockHeld;
        }
        V3_LOG(u"data file changed by another program; saved as \"%s\"", conflict);
        if (watched) {
            redirectedTo_ = conflict;
            expected_ = statFile(conflict);
            expected_.hash = writer.writtenHash();
            expectedDamaged_ = false;
        }
        return SaveResult::Conflict;
    }

    if (watched && before.exists && expected_.size == writer.writtenSize() && expected_.hash == writer.writtenHash()) {
        writer.abandon();  // the same bytes again: no new file, no backup
        return SaveResult::Unchanged;
    }
    return replace(target, watched, before.exists, writer);
}

SaveResult DataFileKeeper::replace(const Text& target, bool watched, bool existed, AtomicFileWriter& writer) {
    const bool worthABackup = existed && !(watched && expectedDamaged_);
    if (worthABackup && !backupFolder_.empty() && !makeBackup(backupFolder_, target, platform_.clock().localTime())) {
        V3_LOG(u"no backup of \"%s\"", target);
        if (backupFailure_ == BackupFailure::None) backupFailure_ = BackupFailure::Untold;
    }
    if (!writer.commit()) return SaveResult::Failed;
    if (watched) {
        expected_ = statFile(target);
        expected_.hash = writer.writtenHash();
        expectedDamaged_ = false;
    }
    return SaveResult::Saved;
}

bool DataFileKeeper::takeBackupFailure() {
    if (backupFailure_ != BackupFailure::Untold) return false;
    backupFailure_ = BackupFailure::Told;
    return true;
}

Text DataFileKeeper::keepDamaged(const Text& path) {
    const Text copy = timeStampedPath(path, u".damaged", u"", platform_.clock().localTime());
    return copyFileAtomically(path, copy) ? copy : Text();
}

std::optional<Text> DataFileKeeper::newestLoadableBackup(
    const Text& dataPath, const std::function<bool(const Text& backup)>& readsCleanly) const {
    if (backupFolder_.empty()) return std::nullopt;
    for (const BackupFile& backup : listBackups(backupFolder_, dataPath))
        if (readsCleanly(backup.path)) return backup.path;
    return std::nullopt;
}

void DataFileKeeper::tidy(const Text& path) {
    removeLeftoverTemporaries(path);
    FileLock::removeStale(path);
}

Text emergencyCopyPath(const Text& folder, const Text& dataPath, const LocalTime& now) {
    const Text stem = toPath(dataPath).stem().u16string();
    return timeStampedPath(folder + u"\\" + stem, u".emergency", DATA_FILE_SUFFIX, now);
}

}  // namespace v3
