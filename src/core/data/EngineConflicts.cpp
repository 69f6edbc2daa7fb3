/*
 * Recognises conflict copies by file name alone; no file is opened. The folder search passes each
 * regular file's name to the name test, which strips the data file's stem and extension and hands
 * the tail left between them to one check per engine. Those checks rely on that tail being
 * non-empty, which the name test ensures first.
 */
#include "core/data/EngineConflicts.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/io/FileIO.h"

namespace v3 {

namespace {

bool startsWithNoCase(TextView text, TextView prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char16_t a, char16_t b) { return asciiLower(a) == asciiLower(b); });
}

bool endsWithNoCase(TextView text, TextView suffix) {
    // The size test comes first because the subtraction would wrap round for a text shorter than
    // the suffix.
    return text.size() >= suffix.size() && startsWithNoCase(text.substr(text.size() - suffix.size()), suffix);
}

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool isCapital(char16_t c) { return c >= u'A' && c <= u'Z'; }

bool digits(TextView text, std::size_t at, std::size_t count) {
    if (text.size() < at + count) return false;
    return std::all_of(text.begin() + at, text.begin() + at + count, isDigit);
}

// "YYYYMMDD-HHMMSS-<device>", the device id's first letters and digits.
bool isSyncthingTail(TextView tail) {
    // 17 is 8 date digits, a hyphen, 6 time digits, a hyphen and at least one device character;
    // the indexing after it relies on that.
    if (!digits(tail, 0, 8) || tail.size() < 17 || tail[8] != u'-' || !digits(tail, 9, 6) || tail[15] != u'-')
        return false;
    const TextView device = tail.substr(16);
    return !device.empty() && std::all_of(device.begin(), device.end(), [](char16_t c) {
        return isDigit(c) || isCapital(c) || (c >= u'a' && c <= u'z');
    });
}

// " (<who>'s conflicted copy <date>)", in any words around the engine's own phrase.
bool isDropboxTail(TextView tail) {
    if (!startsWithNoCase(tail, u" (") || tail.back() != u')') return false;
    // The tail has at least three characters here, as " (" alone does not end in ")", so the
    // subtraction cannot wrap.
    const TextView inside = tail.substr(2, tail.size() - 3);
    for (std::size_t at = 0; at < inside.size(); ++at)
        if (startsWithNoCase(inside.substr(at), u"conflicted copy")) return true;
    return false;
}

// "-<PC name>": Windows' computer names, in capitals; a lower-case or digits-only tail is
// the user's own file ("data-old", "data-2").
bool isOneDriveTail(TextView tail) {
    if (tail.size() < 2 || tail.size() > 16 || tail[0] != u'-') return false;
    const TextView name = tail.substr(1);
    return std::any_of(name.begin(), name.end(), isCapital) &&
           std::all_of(name.begin(), name.end(), [](char16_t c) { return isCapital(c) || isDigit(c) || c == u'-'; });
}

}  // namespace

bool isEngineConflictCopy(TextView dataFileName, TextView name) {
    const std::size_t dot = dataFileName.rfind(u'.');
    const TextView stem = dot == TextView::npos ? dataFileName : dataFileName.substr(0, dot);
    const TextView extension = dot == TextView::npos ? TextView() : dataFileName.substr(dot);
    // A longer name leaves at least one character of tail: "data-PC1.v3d" against "data.v3d" gives
    // 12 - 4 - 4 = 4, "-PC1".
    if (name.size() <= dataFileName.size() || !startsWithNoCase(name, stem) || !endsWithNoCase(name, extension))
        return false;
    const TextView tail = name.substr(stem.size(), name.size() - stem.size() - extension.size());
    if (startsWithNoCase(tail, u".sync-conflict-")) return isSyncthingTail(tail.substr(15));
    return isDropboxTail(tail) || isOneDriveTail(tail);
}

std::vector<Text> findEngineConflictCopies(const Text& dataPath) {
    const std::filesystem::path data = toPath(dataPath);
    const Text dataName = data.filename().u16string();
    std::vector<Text> copies;
    std::error_code error;
    // A folder that cannot be opened sets the error and gives no entries, so the result is empty.
    for (const auto& entry : std::filesystem::directory_iterator(data.parent_path(), error)) {
        const Text name = entry.path().filename().u16string();
        if (entry.is_regular_file(error) && isEngineConflictCopy(dataName, name))
            copies.push_back(entry.path().u16string());
    }
    // Directory order is unspecified; sorting makes the result repeatable.
    std::sort(copies.begin(), copies.end());
    return copies;
}

}  // namespace v3
