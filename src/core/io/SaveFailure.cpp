#include "core/io/SaveFailure.h"

#include <filesystem>
#include <limits>
#include <system_error>

#include "base/ResourceIds.h"
#include "core/io/FileIO.h"
#include "platform/System.h"

namespace v3 {

namespace {

// Room a file system needs beyond the bytes themselves (clusters, directory entries).
constexpr std::uint64_t SPACE_MARGIN = 64 * 1024;

}  // namespace

SaveFailureCause causeOf(const SaveFailureFacts& facts) {
    if (!facts.folderExists) return SaveFailureCause::FolderMissing;
    if (facts.fileReadOnly) return SaveFailureCause::ReadOnly;
    if (facts.freeBytes < facts.neededBytes + SPACE_MARGIN) return SaveFailureCause::DiskFull;
    if (!facts.folderWritable) return SaveFailureCause::AccessDenied;
    return SaveFailureCause::Unknown;
}

SaveFailureFacts examineFailedSave(System& system, const Text& path, std::uint64_t neededBytes) {
    SaveFailureFacts facts;
    facts.neededBytes = neededBytes;
    const std::filesystem::path file = toPath(path);
    const std::filesystem::path folder = file.parent_path();
    std::error_code error;
    facts.folderExists = std::filesystem::is_directory(folder, error);
    if (!facts.folderExists) return facts;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    facts.fileReadOnly = !error && std::filesystem::exists(status) &&
                         (status.permissions() & std::filesystem::perms::owner_write) == std::filesystem::perms::none;
    facts.freeBytes = system.freeDiskSpace(folder.u16string()).value_or(std::numeric_limits<std::uint64_t>::max());
    facts.folderWritable = canCreateFileBeside(path);
    return facts;
}

int causeTextId(SaveFailureCause cause) {
    switch (cause) {
    case SaveFailureCause::FolderMissing:
        return IDS_SAVE_CAUSE_FOLDER_MISSING;
    case SaveFailureCause::ReadOnly:
        return IDS_SAVE_CAUSE_READ_ONLY;
    case SaveFailureCause::DiskFull:
        return IDS_SAVE_CAUSE_DISK_FULL;
    case SaveFailureCause::AccessDenied:
        return IDS_SAVE_CAUSE_ACCESS_DENIED;
    case SaveFailureCause::Unknown:
        break;
    }
    return IDS_SAVE_CAUSE_UNKNOWN;
}

}  // namespace v3
