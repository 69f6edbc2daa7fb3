#pragma once
// Why a file could not be saved, in the few causes a user can act on: what the file
// system shows after the failure decides, so that the message never blames a read-only
// file for a full disk.
#include <cstdint>

#include "base/Text.h"

namespace v3 {

class System;

enum class SaveFailureCause { FolderMissing, ReadOnly, DiskFull, AccessDenied, Unknown };

// What a look at the place of a failed save found.
struct SaveFailureFacts {
    bool folderExists = true;
    bool fileReadOnly = false;      // the file exists and is marked read-only
    bool folderWritable = true;     // a new file could be made in the folder
    std::uint64_t freeBytes = 0;    // on the file's drive; the most there is when unknown
    std::uint64_t neededBytes = 0;  // about what the save was to write
};

// The first cause that explains the facts, in this order: a missing folder, a read-only
// file, too little space, a folder that takes no new file; Unknown when none does (the
// file held open by another program, say).
SaveFailureCause causeOf(const SaveFailureFacts& facts);

// Looks at the place of `path` after a failed save of about `neededBytes`.
SaveFailureFacts examineFailedSave(System& system, const Text& path, std::uint64_t neededBytes);

// The resource id of the sentence that names `cause` to the user.
int causeTextId(SaveFailureCause cause);

}  // namespace v3
