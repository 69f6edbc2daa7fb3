#pragma once
// Whole-file reads and crash-safe writes for the data, settings and state files.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Text.h"
#include "core/io/FileIdentity.h"
#include "platform/Clock.h"

namespace v3 {

class System;

// A program path as the file system takes it (backslashes become slashes off Windows).
std::filesystem::path toPath(const Text& path);

// The file's bytes, or nothing when it cannot be opened or read.
std::optional<std::string> readFileBytes(const Text& path);

// Writes a temporary file beside `path`, checks every write and the close, then
// replaces `path` in one step. On failure the old file is untouched and the
// temporary file is removed.
bool writeFileAtomically(System& system, const Text& path, std::string_view bytes);

// The same in pieces, for files too large to build in memory first: write() as often
// as needed, then commit(). Without a successful commit() the temporary file goes and
// `path` stays as it was. Each writer has a temporary name of its own, so two programs
// saving the same file at once never write into one temporary file.
class AtomicFileWriter {
public:
    AtomicFileWriter(System& system, const Text& path);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // False once any write has failed; later writes do nothing.
    bool write(std::string_view bytes);
    // For bytes that another writer (a plug-in library) puts into a file of its own: the
    // temporary file is closed and handed to `writeFile` by its path, and what it holds
    // afterwards counts as written. False when `writeFile` failed or the file cannot be read.
    bool writeThrough(const std::function<bool(const Text& temporaryPath)>& writeFile);
    // Closes the temporary file, so that it can be read back before it is put in place;
    // false when anything failed. Later writes fail.
    bool finish() { return finishWriting(); }
    const Text& temporaryPath() const { return temporary_; }
    // Closes the temporary file and puts it in place of `path`; false when anything failed.
    bool commit();
    // The same, but the temporary file becomes `other` (which must not exist) and `path`
    // is left alone.
    bool commitAs(const Text& other);
    // Closes the temporary file, which then goes with the writer, and leaves `path` alone.
    void abandon();
    // The file this writer replaces.
    const Text& targetPath() const { return path_; }
    // What has been written so far, as a content hash and a size.
    std::uint64_t writtenHash() const { return hash_.value(); }
    std::uint64_t writtenSize() const { return size_; }

private:
    bool finishWriting();

    System& system_;
    Text path_;
    Text temporary_;
    std::ofstream out_;
    ContentHash hash_;
    std::uint64_t size_ = 0;
    bool failed_ = false;
    bool committed_ = false;
};

bool fileExists(const Text& path);

// The names of the files (not folders) in `folder` whose extension is `extension` (no
// dot, any case), sorted without regard to case as a Windows folder lists them; empty
// when the folder is missing.
std::vector<Text> filesWithExtension(const Text& folder, TextView extension);

// Removes the file if it exists; false only when it exists and stays.
bool removeFile(const Text& path);

// "<path><tag>-YYYYMMDD-HHMMSS<suffix>" in local time, with "-2" to "-999" before `suffix`
// when that name is taken; empty when all of them are, so that no caller replaces a file
// of the name.
Text timeStampedPath(const Text& path, TextView tag, TextView suffix, const LocalTime& now);

// Copies `from` to `to`, which must not exist, through a temporary file beside `to`: a copy
// cut short leaves no file of the name `to`. The copy keeps the file's write time. False
// (and no new file) when it fails.
bool copyFileAtomically(const Text& from, const Text& to);

// The folder part of `path` with its trailing backslash; empty when it has none.
Text folderPrefixOf(const Text& path);

// A path a setting or an item names: one with a drive or a root as it is, any other
// inside `folder` (given with its trailing backslash), wherever the current folder is.
Text pathInFolder(const Text& folder, const Text& path);

// The path as a message shows it: the "\.\" of the portable user folder left out.
Text displayPath(Text path);

// Whether a new file can be made beside `path` (the probe, a temporary of `path`, goes
// again at once).
bool canCreateFileBeside(const Text& path);

// A temporary file is a leftover of a writer that is gone once it has not been written for
// this long: far longer than a save keeps one (a plug-in's write has ten minutes at most),
// with room for the clocks of computers that share the folder. A younger one may be the
// save of another copy of the program in progress: removed between its close and its
// rename, that save would fail.
inline constexpr std::chrono::hours LEFTOVER_TEMPORARY_AGE{1};

// Removes the temporary file `file` if it is a leftover by its age; true when it went.
bool removeIfLeftover(const std::filesystem::path& file);

// Removes what an interrupted save of `path` left beside it: its temporary files that are
// leftovers by their age.
void removeLeftoverTemporaries(const Text& path);

// The name of the file whose temporary file (of a writer or a copy here) is named `name`;
// nothing for any other name.
std::optional<Text> temporaryFileTarget(const Text& name);

}  // namespace v3
