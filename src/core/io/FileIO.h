#pragma once
// Whole-file reads and crash-safe writes for the data, settings and state files.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/Text.h"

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

bool fileExists(const Text& path);

}  // namespace v3
