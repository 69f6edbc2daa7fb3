#pragma once
#include "platform/FileWatching.h"

namespace v3::win32 {

// FindFirstChangeNotificationW, looked at with a wait of no time: the notice stays set
// until taken, so the user-interface thread needs no thread beside it.
class Win32FileWatching : public FileWatching {
public:
    std::unique_ptr<FolderWatch> watchFolder(const Text& folder) override;
};

}  // namespace v3::win32
