/*
 * Makes time-stamped copies of a data file and thins out the old ones. The file names are the only
 * record of the backups: listBackups recovers stamp and counter from them and sorts, and
 * backupsToRemove relies on that order to choose what goes. makeBackup copies first and rotates
 * only after the copy succeeded.
 */
#include "core/data/Backups.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <system_error>

#include "core/io/FileIO.h"

namespace v3 {

namespace {

// For "data.v3d" the stem is "data" and the extension ".v3d", with its dot.
struct NameParts {
    Text stem;
    Text extension;
};

NameParts partsOf(const Text& dataPath) {
    const std::filesystem::path file = toPath(dataPath);
    return {file.stem().u16string(), file.extension().u16string()};
}

// Appends exactly count digits to value and moves at past them. The caller sets value to 0 first;
// after a failure both may be partly advanced.
bool readDigits(const Text& text, std::size_t& at, std::size_t count, std::int64_t& value) {
    if (at + count > text.size()) return false;
    for (std::size_t i = 0; i < count; ++i, ++at) {
        const char16_t c = text[at];
        if (c < u'0' || c > u'9') return false;
        value = value * 10 + (c - u'0');
    }
    return true;
}

// "<stem>-YYYYMMDD-HHMMSS[-n]<extension>"
bool parseBackupName(const Text& name, const NameParts& parts, BackupFile& backup) {
    const Text prefix = parts.stem + u"-";
    // The length test comes first so that prefix and extension cannot overlap and the lengths
    // computed below cannot wrap.
    if (name.size() < prefix.size() + parts.extension.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - parts.extension.size(), parts.extension.size(), parts.extension) != 0)
        return false;
    const Text middle = name.substr(prefix.size(), name.size() - prefix.size() - parts.extension.size());
    std::size_t at = 0;
    std::int64_t stamp = 0;
    if (!readDigits(middle, at, 8, stamp) || at >= middle.size() || middle[at++] != u'-' ||
        !readDigits(middle, at, 6, stamp))
        return false;
    // A name without a suffix is the first backup of its second, hence 1; written suffixes start
    // at 2.
    std::int64_t counter = 1;
    if (at < middle.size()) {
        if (middle[at++] != u'-') return false;
        counter = 0;
        // A bare "-" at the end reads no digits, leaves the counter 0 and is refused by the lower
        // bound.
        if (!readDigits(middle, at, middle.size() - at, counter) || counter < 2 || counter > 999) return false;
    }
    backup.stamp = stamp;
    backup.counter = static_cast<int>(counter);
    return true;
}

}  // namespace

std::vector<BackupFile> listBackups(const Text& folder, const Text& dataPath) {
    const NameParts parts = partsOf(dataPath);
    std::vector<BackupFile> backups;
    std::error_code error;
    // A folder that cannot be opened sets the error and yields no entries, so the result is empty.
    for (const auto& entry : std::filesystem::directory_iterator(toPath(folder), error)) {
        BackupFile backup;
        if (!parseBackupName(entry.path().filename().u16string(), parts, backup)) continue;
        backup.path = folder + u"\\" + entry.path().filename().u16string();
        backups.push_back(std::move(backup));
    }
    std::sort(backups.begin(), backups.end(), [](const BackupFile& a, const BackupFile& b) {
        return a.stamp != b.stamp ? a.stamp > b.stamp : a.counter > b.counter;
    });
    return backups;
}

std::vector<Text> backupsToRemove(const std::vector<BackupFile>& newestFirst) {
    std::vector<Text> removed;
    if (newestFirst.empty()) return removed;
    // Besides the newest, each day is represented by its first backup (the last in this order).
    std::map<int, std::size_t, std::greater<>> firstOfDay;
    // Later indexes are older and overwrite earlier ones, leaving each day's first backup. With
    // days 5, 5, 5, 4 the map holds 5 at index 2 and 4 at index 3; index 0 is kept separately and
    // index 1 is dropped.
    for (std::size_t i = 1; i < newestFirst.size(); ++i) firstOfDay[newestFirst[i].day()] = i;
    std::vector<bool> keep(newestFirst.size(), false);
    keep[0] = true;
    std::size_t kept = 1;
    // The map is ordered from the latest day down, so the limit cuts off the oldest days.
    for (const auto& [day, index] : firstOfDay) {
        if (kept == BACKUP_GENERATIONS) break;
        keep[index] = true;
        ++kept;
    }
    for (std::size_t i = 0; i < newestFirst.size(); ++i)
        if (!keep[i]) removed.push_back(newestFirst[i].path);
    return removed;
}

bool makeBackup(const Text& folder, const Text& dataPath, const LocalTime& now) {
    std::error_code error;
    // The result is not tested here, because a missing folder makes the copy below fail.
    std::filesystem::create_directories(toPath(folder), error);
    const NameParts parts = partsOf(dataPath);
    const Text target = timeStampedPath(folder + u"\\" + parts.stem, u"", parts.extension, now);
    if (!std::filesystem::copy_file(toPath(dataPath), toPath(target), error) || error) {
        // Clears away a partly written target, which would otherwise be listed as a backup by its
        // name.
        std::filesystem::remove(toPath(target), error);
        return false;
    }
    // The new copy is already in the folder and takes part in the rotation. An old file that
    // cannot be deleted does not turn the result into a failure.
    for (const Text& old : backupsToRemove(listBackups(folder, dataPath))) {
        std::error_code ignored;
        std::filesystem::remove(toPath(old), ignored);
    }
    return true;
}

}  // namespace v3
