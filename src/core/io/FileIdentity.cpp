#include "core/io/FileIdentity.h"

#include <filesystem>
#include <system_error>

#include "core/io/FileIO.h"

namespace v3 {

FileIdentity statFile(const Text& path) {
    FileIdentity identity;
    std::error_code error;
    const std::filesystem::path file = toPath(path);
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) return identity;
    const auto time = std::filesystem::last_write_time(file, error);
    if (error) return identity;
    identity.exists = true;
    identity.size = size;
    identity.writeTime = static_cast<std::int64_t>(time.time_since_epoch().count());
    return identity;
}

FileIdentity identityOf(const FileIdentity& stat, std::string_view bytes) {
    FileIdentity identity = stat;
    identity.hash = ContentHash::of(bytes);
    return identity;
}

bool isStillTheSame(const FileIdentity& expected, const FileIdentity& now, const Text& path) {
    if (now.exists != expected.exists) return false;
    if (!now.exists) return true;
    if (now.size != expected.size) return false;
    if (now.writeTime == expected.writeTime) return true;
    const std::optional<std::string> bytes = readFileBytes(path);
    return bytes && bytes->size() == expected.size && ContentHash::of(*bytes) == expected.hash;
}

}  // namespace v3
