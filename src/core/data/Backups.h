#pragma once
// Backups of the data file in a folder of their own: before the file is replaced, the
// previous one is copied there as "<stem>.<tag>-YYYYMMDD-HHMMSS<extension>", where the tag
// (eight hexadecimal digits) is taken from the file's full path, so that files of one name
// in different folders never share their backups. The newest five generations are kept,
// and of those besides the newest at most one a day, the day's first, so that a day of
// many saves still leaves the days before it.
//
// Backups of earlier versions carry no tag ("<stem>-YYYYMMDD-HHMMSS<extension>"). They are
// offered for a file of their name only while no tagged backup of another file of that
// name shows that they might be someone else's, and no rotation removes them.
#include <cstdint>
#include <vector>

#include "base/Text.h"
#include "platform/Clock.h"

namespace v3 {

inline constexpr std::size_t BACKUP_GENERATIONS = 5;

struct BackupFile {
    Text path;
    std::int64_t stamp = 0;  // YYYYMMDDHHMMSS from the name, local time
    int counter = 1;         // the "-2", "-3" of a second backup in one second
    bool untagged = false;   // named as earlier versions did, without the path's tag

    int day() const { return static_cast<int>(stamp / 1000000); }
};

// The tag of the data file `dataPath` in its backups' names.
Text backupTag(const Text& dataPath);

// The backups of the data file `dataPath` in `folder`, newest first: its own, and the
// untagged ones that can only be its own.
std::vector<BackupFile> listBackups(const Text& folder, const Text& dataPath);

// Of `newestFirst`, those the rotation drops: all but the newest and, besides it, the
// first backup of each of the latest days, BACKUP_GENERATIONS in all. Untagged backups
// are neither counted nor dropped.
std::vector<Text> backupsToRemove(const std::vector<BackupFile>& newestFirst);

// Copies `dataPath` into `folder` (created when missing) under a temporary name, renames
// it into place and applies the rotation. False when the copy could not be made; nothing
// is removed then.
bool makeBackup(const Text& folder, const Text& dataPath, const LocalTime& now);

}  // namespace v3
