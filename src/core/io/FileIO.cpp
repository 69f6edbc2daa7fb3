/*
 * Reads, replaces, copies and names files so that a final name is given only to completely written
 * content. Safe writes go to a uniquely named temporary file in the target's folder, which is
 * moved into place as the last step. With AtomicFileWriter the constructor opens that file,
 * write() or writeThrough() fills it, finish() may close it for reading back, and commit() or
 * commitAs() moves it. A writer destroyed without a successful commit deletes its temporary file.
 * The cleanup by age at the end recognises the same names, for the case that a process ended
 * before its destructor ran.
 */
#include "core/io/FileIO.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <random>
#include <system_error>

#include "base/FileBytes.h"
#include "base/Format.h"
#include "platform/System.h"

namespace v3 {

std::filesystem::path toPath(const Text& path) {
#ifdef _WIN32
    return std::filesystem::path(path);
#else
    // The core forms Windows paths; where the tests run, a backslash separates too.
    Text native = path;
    for (char16_t& c : native)
        if (c == u'\\') c = u'/';
    return std::filesystem::path(native);
#endif
}

std::optional<std::string> readFileBytes(const Text& path) { return readWholeFile(toPath(path)); }

namespace {

// Temporary files are "<name>.~<8 hexadecimal digits>.tmp": unique per writer, across
// processes and machines that share the folder, and short, so that a path that fits
// the file system's limit still fits with them.
constexpr std::size_t TEMPORARY_DIGITS = 8;
constexpr char16_t TEMPORARY_MARK[] = u".~";
constexpr char16_t TEMPORARY_SUFFIX[] = u".tmp";
constexpr int MAX_TIME_STAMP_COUNTER = 999;

// The seed separates processes and the counter separates calls, even two within one clock tick.
// The name is not checked against the folder; its uniqueness rests on this mix alone.
Text uniqueTemporaryPath(const Text& path) {
    static std::atomic<std::uint64_t> counter{0};
    static const std::uint64_t processSeed = [] {
        std::random_device device;
        return (std::uint64_t{device()} << 32) ^ device();
    }();
    const std::uint64_t now = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    std::uint64_t mixed = processSeed ^ (now * 0x9E3779B97F4A7C15ull) ^ (++counter << 20);
    Text hex;
    // Eight digits of 4 bits use only the low 32 bits, so the upper half is folded in before it is
    // dropped.
    mixed ^= mixed >> 32;
    for (std::size_t i = 0; i < TEMPORARY_DIGITS; ++i, mixed >>= 4) hex.push_back(u"0123456789abcdef"[mixed & 0xF]);
    return path + TEMPORARY_MARK + hex + TEMPORARY_SUFFIX;
}

bool isTemporaryOf(const Text& name, const Text& fileName) {
    if (name == fileName + TEMPORARY_SUFFIX) return true;  // the single name earlier versions used
    return temporaryFileTarget(name) == fileName;
}

}  // namespace

// Measures from the end of the name: mark 2, digits 8 and suffix 4 make 14 characters.
// "items.dat.~1a2b3c4d.tmp" has 23, so the first 9, "items.dat", are returned. The size test comes
// first because the subtractions below would wrap on a shorter name.
std::optional<Text> temporaryFileTarget(const Text& name) {
    const std::size_t markSize = std::char_traits<char16_t>::length(TEMPORARY_MARK);
    const std::size_t suffixSize = std::char_traits<char16_t>::length(TEMPORARY_SUFFIX);
    const std::size_t added = markSize + TEMPORARY_DIGITS + suffixSize;
    if (name.size() < added || name.compare(name.size() - added, markSize, TEMPORARY_MARK) != 0 ||
        name.compare(name.size() - suffixSize, suffixSize, TEMPORARY_SUFFIX) != 0)
        return std::nullopt;
    return name.substr(0, name.size() - added);
}

bool writeFileAtomically(System& system, const Text& path, std::string_view bytes) {
    AtomicFileWriter writer(system, path);
    return writer.write(bytes) && writer.commit();
}

AtomicFileWriter::AtomicFileWriter(System& system, const Text& path)
    : system_(system), path_(path), temporary_(uniqueTemporaryPath(path)) {
    out_.open(toPath(temporary_), std::ios::binary | std::ios::trunc);
    failed_ = !out_;
}

// The stream is closed before the removal because Windows refuses to delete a file that is open
// this way. An error is dropped: a destructor has no one to report it to, and the file then waits
// for the cleanup by age.
AtomicFileWriter::~AtomicFileWriter() {
    if (committed_) return;
    if (out_.is_open()) out_.close();
    std::error_code ignored;
    std::filesystem::remove(toPath(temporary_), ignored);
}

// Hash and size grow only after the stream took the bytes. The stream buffers, so a full disk may
// show only in finishWriting(); true here does not yet mean that the bytes are on disk.
bool AtomicFileWriter::write(std::string_view bytes) {
    if (failed_ || !out_.is_open()) return false;
    out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    failed_ = !out_;
    if (failed_) return false;
    hash_.add(bytes);
    size_ += bytes.size();
    return true;
}

// The file is read back whole, since hash and size must describe what `writeFile` left there. The
// stream stays closed afterwards, so a later write() returns false, while commit() still works.
// Any failure here is permanent for this writer.
bool AtomicFileWriter::writeThrough(const std::function<bool(const Text& temporaryPath)>& writeFile) {
    if (failed_ || size_ != 0) {  // bytes of its own already: the two would not add up
        failed_ = true;
        return false;
    }
    out_.close();
    failed_ = out_.fail() || !writeFile(temporary_);
    if (failed_) return false;
    const std::optional<std::string> bytes = readFileBytes(temporary_);
    failed_ = !bytes;
    if (failed_) return false;
    hash_.add(*bytes);
    size_ = bytes->size();
    return true;
}

// May be called repeatedly: once the stream is closed by an earlier finish() or by writeThrough(),
// it succeeds without doing anything. The failure test follows close() because the last buffered
// bytes may fail only there.
bool AtomicFileWriter::finishWriting() {
    if (failed_ || committed_) return false;
    if (!out_.is_open()) return true;
    out_.flush();
    out_.close();
    failed_ = out_.fail();
    return !failed_;
}

// A failed replacement marks the writer as failed, so commit() cannot be tried again; the
// destructor then removes the temporary file.
bool AtomicFileWriter::commit() {
    if (!finishWriting()) return false;
    committed_ = system_.replaceFile(temporary_, path_);
    failed_ = !committed_;
    return committed_;
}

std::vector<Text> filesWithExtension(const Text& folder, TextView extension) {
    std::vector<Text> names;
    std::error_code error;
    std::filesystem::directory_iterator it(toPath(folder), error);
    Text wanted(1, u'.');
    wanted += asciiLower(extension);
    // A folder that cannot be opened skips the loop, and an error on the way ends it with the
    // names found so far.
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        std::error_code kindError;
        if (it->is_directory(kindError)) continue;
        Text name = it->path().filename().u16string();
        // The name must be longer than the extension: for "DLL", "Foo.Dll" matches ".dll" but a
        // file named just ".dll" does not.
        if (name.size() > wanted.size() && asciiLower(TextView(name).substr(name.size() - wanted.size())) == wanted)
            names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end(), [](const Text& a, const Text& b) { return asciiLower(a) < asciiLower(b); });
    return names;
}

// Removing a missing file sets no error, so it counts as success.
bool removeFile(const Text& path) {
    std::error_code error;
    std::filesystem::remove(toPath(path), error);
    return !error;
}

// Unlike commit(), a taken name or a failed rename does not mark the writer as failed, so the
// caller may try again with another name.
bool AtomicFileWriter::commitAs(const Text& other) {
    if (!finishWriting()) return false;
    std::error_code error;
    if (std::filesystem::exists(toPath(other), error)) return false;
    std::filesystem::rename(toPath(temporary_), toPath(other), error);
    committed_ = !error;
    return committed_;
}

void AtomicFileWriter::abandon() {
    if (out_.is_open()) out_.close();
    failed_ = true;
}

// A path that cannot be examined also gives false, so false does not prove that the name is free.
bool fileExists(const Text& path) {
    std::error_code error;
    return std::filesystem::exists(toPath(path), error);
}

Text timeStampedPath(const Text& path, TextView tag, TextView suffix, const LocalTime& now) {
    const Text base =
        path + Text(tag) +
        formatText(u"-%.4d%.2d%.2d-%.2d%.2d%.2d", now.year, now.month, now.day, now.hour, now.minute, now.second);
    Text candidate = base + Text(suffix);
    // The plain name is tried first, then "-2" and so on. When "-999" is taken too, n reaches 1000
    // and the result is empty, which callers must check before using it as a path.
    for (int n = 2; fileExists(candidate); ++n) {
        if (n > MAX_TIME_STAMP_COUNTER) return Text();
        candidate = base + formatText(u"-%d", n) + Text(suffix);
    }
    return candidate;
}

bool copyFileAtomically(const Text& from, const Text& to) {
    if (to.empty() || fileExists(to)) return false;
    const Text temporary = uniqueTemporaryPath(to);
    std::error_code error;
    bool copied = std::filesystem::copy_file(toPath(from), toPath(temporary), error) && !error;
    // The copy keeps the time its bytes were written, as the system's own copy does: a
    // backup tells by it which version of the file it holds.
    if (copied) {
        const auto written = std::filesystem::last_write_time(toPath(from), error);
        if (!error) std::filesystem::last_write_time(toPath(temporary), written, error);
        copied = !error;
    }
    // The name is checked again just before: a rename would replace a file that came meanwhile.
    if (copied && !fileExists(to)) std::filesystem::rename(toPath(temporary), toPath(to), error);
    // If `to` appeared during the copy, the rename was skipped without an error; the temporary
    // file still being there is what reveals it.
    if (!copied || error || fileExists(temporary)) {
        std::error_code ignored;
        std::filesystem::remove(toPath(temporary), ignored);
        return false;
    }
    return true;
}

// Without a backslash the search gives npos, and npos + 1 wraps to 0, hence the empty result. A
// forward slash is not taken as a separator.
Text folderPrefixOf(const Text& path) { return path.substr(0, path.find_last_of(u'\\') + 1); }

// "sub\a.txt" in "C:\d\" gives "C:\d\sub\a.txt", while "D:a.txt" and "\a.txt" come back unchanged.
// The two are joined as they stand, so `folder` must end in its backslash.
Text pathInFolder(const Text& folder, const Text& path) {
    const bool hasDrive = path.size() >= 2 && path[1] == u':';
    const bool rooted = !path.empty() && (path[0] == u'\\' || path[0] == u'/');
    return hasDrive || rooted ? path : folder + path;
}

Text displayPath(Text path) {
    for (std::size_t at; (at = path.find(u"\\.\\")) != Text::npos;) path.erase(at, 2);
    return path;
}

bool canCreateFileBeside(const Text& path) {
    const Text probe = uniqueTemporaryPath(path);
    bool created = false;
    {
        // The inner block closes the probe before it is removed.
        std::ofstream out(toPath(probe), std::ios::binary | std::ios::trunc);
        created = static_cast<bool>(out);
    }
    std::error_code ignored;
    std::filesystem::remove(toPath(probe), ignored);
    return created;
}

bool removeIfLeftover(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return false;
    const auto written = std::filesystem::last_write_time(file, error);
    // A write time in the future gives a negative age, so such a file stays as well.
    if (error || std::filesystem::file_time_type::clock::now() - written <= LEFTOVER_TEMPORARY_AGE) return false;
    return std::filesystem::remove(file, error);
}

void removeLeftoverTemporaries(const Text& path) {
    const std::filesystem::path file = toPath(path);
    const Text fileName = file.filename().u16string();
    std::error_code error;
    // A bare file name has no parent path; its temporary files lie in the current folder.
    std::filesystem::directory_iterator entries(file.parent_path().empty() ? "." : file.parent_path(), error);
    if (error) return;
    for (const std::filesystem::directory_entry& entry : entries) {
        if (isTemporaryOf(entry.path().filename().u16string(), fileName)) removeIfLeftover(entry.path());
    }
}

}  // namespace v3
