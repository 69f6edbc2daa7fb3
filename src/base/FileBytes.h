#pragma once
// The whole content of a file, for the program and for the data plug-ins, which link
// this layer but not the core.
#include <filesystem>
#include <optional>
#include <string>

namespace v3 {

// The file's bytes, or nothing when it cannot be opened or read.
std::optional<std::string> readWholeFile(const std::filesystem::path& path);

}  // namespace v3
