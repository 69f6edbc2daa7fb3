#include "core/data/Backups.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <system_error>

#include "base/CaseFold.h"
#include "core/io/FileIO.h"

namespace v3 {

namespace {

constexpr std::size_t TAG_DIGITS = 8;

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

bool isHexDigit(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'); }

// "YYYYMMDD-HHMMSS[-n]" and nothing more.
bool parseStamp(const Text& middle, BackupFile& backup) {
    std::size_t at = 0;
    std::int64_t stamp = 0;
    if (!readDigits(middle, at, 8, stamp) || at >= middle.size() || middle[at++] != u'-' ||
        !readDigits(middle, at, 6, stamp))
        return false;
    std::int64_t counter = 1;
    if (at < middle.size()) {
        if (middle[at++] != u'-') return false;
        counter = 0;
        if (!readDigits(middle, at, middle.size() - at, counter) || counter < 2 || counter > 999) return false;
    }
    backup.stamp = stamp;
    backup.counter = static_cast<int>(counter);
    return true;
}

struct ParsedName {
    BackupFile backup;
    Text tag;  // empty for an untagged backup
};

// "<stem>.<tag>-YYYYMMDD-HHMMSS[-n]<extension>" or the untagged "<stem>-YYYYMMDD-HHMMSS[-n]<extension>".
// `parts` folded already: names differ from the file's in case only where the file
// system does not tell them apart.
std::optional<ParsedName> parseBackupName(const Text& name, const NameParts& parts) {
    if (name.size() < parts.stem.size() + 1 + parts.extension.size()) return std::nullopt;
    const Text folded = foldCase(name);
    if (folded.compare(0, parts.stem.size(), parts.stem) != 0 ||
        folded.compare(folded.size() - parts.extension.size(), parts.extension.size(), parts.extension) != 0)
        return std::nullopt;
    Text middle = folded.substr(parts.stem.size(), folded.size() - parts.stem.size() - parts.extension.size());
    ParsedName parsed;
    if (middle.size() > TAG_DIGITS + 2 && middle[0] == u'.' && middle[TAG_DIGITS + 1] == u'-' &&
        std::all_of(middle.begin() + 1, middle.begin() + 1 + TAG_DIGITS, isHexDigit)) {
        parsed.tag = middle.substr(1, TAG_DIGITS);
        middle.erase(0, TAG_DIGITS + 2);
    } else if (!middle.empty() && middle[0] == u'-') {
        middle.erase(0, 1);
        parsed.backup.untagged = true;
    } else {
        return std::nullopt;
    }
    if (!parseStamp(middle, parsed.backup)) return std::nullopt;
    return parsed;
}

// The path as the file system tells paths apart: one separator, no "\.\", no case.
Text comparablePath(const Text& path) {
    Text normal = path;
    std::replace(normal.begin(), normal.end(), u'/', u'\\');
    for (std::size_t at; (at = normal.find(u"\\.\\")) != Text::npos;) normal.erase(at, 2);
    return foldCase(normal);
}

// What a backup copy left when it was cut short: the temporary file of a backup name.
bool isUnfinishedCopyOf(const Text& name, const Text& ownPrefix) {
    const std::optional<Text> target = temporaryFileTarget(name);
    return target && target->size() > ownPrefix.size() && startsWith(*target, ownPrefix);
}

}  // namespace

// FNV-1a (32 bits) of the UTF-8 bytes of the comparable path: fixed for good, as the
// names of backups made today must be found by every later version.
Text backupTag(const Text& dataPath) {
    std::uint32_t hash = 2166136261u;
    for (const char byte : toUtf8(comparablePath(dataPath))) {
        hash ^= static_cast<unsigned char>(byte);
        hash *= 16777619u;
    }
    Text tag;
    for (std::size_t i = 0; i < TAG_DIGITS; ++i, hash >>= 4) tag.insert(tag.begin(), u"0123456789abcdef"[hash & 0xF]);
    return tag;
}

std::vector<BackupFile> listBackups(const Text& folder, const Text& dataPath) {
    const NameParts parts = {foldCase(partsOf(dataPath).stem), foldCase(partsOf(dataPath).extension)};
    const Text tag = backupTag(dataPath);
    std::vector<BackupFile> own;
    std::vector<BackupFile> untagged;
    bool anotherFilesBackups = false;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(toPath(folder), error)) {
        const Text name = entry.path().filename().u16string();
        std::optional<ParsedName> parsed = parseBackupName(name, parts);
        if (!parsed) continue;
        if (!parsed->backup.untagged && parsed->tag != tag) {
            anotherFilesBackups = true;
            continue;
        }
        parsed->backup.path = folder + u"\\" + name;
        (parsed->backup.untagged ? untagged : own).push_back(std::move(parsed->backup));
    }
    if (!anotherFilesBackups) own.insert(own.end(), untagged.begin(), untagged.end());
    std::sort(own.begin(), own.end(), [](const BackupFile& a, const BackupFile& b) {
        return a.stamp != b.stamp ? a.stamp > b.stamp : a.counter > b.counter;
    });
    return own;
}

std::vector<Text> backupsToRemove(const std::vector<BackupFile>& newestFirst) {
    std::vector<BackupFile> tagged;
    std::copy_if(newestFirst.begin(), newestFirst.end(), std::back_inserter(tagged),
                 [](const BackupFile& backup) { return !backup.untagged; });
    std::vector<Text> removed;
    if (tagged.empty()) return removed;
    // Besides the newest, each day is represented by its first backup (the last in this order).
    std::map<int, std::size_t, std::greater<>> firstOfDay;
    for (std::size_t i = 1; i < tagged.size(); ++i) firstOfDay[tagged[i].day()] = i;
    std::vector<bool> keep(tagged.size(), false);
    keep[0] = true;
    std::size_t kept = 1;
    for (const auto& [day, index] : firstOfDay) {
        if (kept == BACKUP_GENERATIONS) break;
        keep[index] = true;
        ++kept;
    }
    for (std::size_t i = 0; i < tagged.size(); ++i)
        if (!keep[i]) removed.push_back(tagged[i].path);
    return removed;
}

bool makeBackup(const Text& folder, const Text& dataPath, const LocalTime& now) {
    std::error_code error;
    std::filesystem::create_directories(toPath(folder), error);
    const NameParts parts = partsOf(dataPath);
    const Text taggedStem = parts.stem + u"." + backupTag(dataPath);
    const Text ownPrefix = taggedStem + u"-";
    for (const auto& entry : std::filesystem::directory_iterator(toPath(folder), error))
        if (isUnfinishedCopyOf(entry.path().filename().u16string(), ownPrefix)) removeIfLeftover(entry.path());
    const Text target = timeStampedPath(folder + u"\\" + taggedStem, u"", parts.extension, now);
    if (!copyFileAtomically(dataPath, target)) return false;
    for (const Text& old : backupsToRemove(listBackups(folder, dataPath))) {
        std::error_code ignored;
        std::filesystem::remove(toPath(old), ignored);
    }
    return true;
}

}  // namespace v3
