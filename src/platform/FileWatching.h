#pragma once
// Notices of changes in a folder, asked for when the program has time: no thread and no
// callback, so the user-interface thread looks when it pleases (on a timer).
#include <memory>

#include "base/Text.h"

namespace v3 {

class FolderWatch {
public:
    virtual ~FolderWatch() = default;  // stops watching
    // True when a file of the folder was made, renamed, removed, written or resized since
    // the last call (or since the watch began); watching goes on for the next change.
    virtual bool takeChange() = 0;
};

class FileWatching {
public:
    virtual ~FileWatching() = default;
    // Watches the files of `folder`, not its subfolders; null when the system gives no
    // notices for it (a missing folder, a network file system without them).
    virtual std::unique_ptr<FolderWatch> watchFolder(const Text& folder) = 0;
};

}  // namespace v3
