#include "win32/platform/Win32FileWatching.h"

#include "win32/Check.h"
#include "win32/Handles.h"
#include "win32/WideText.h"

namespace v3::win32 {

namespace {

// Names (a rename into place), sizes and times of the folder's own files.
constexpr DWORD WATCHED_CHANGES =
    FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE;

class Win32FolderWatch : public FolderWatch {
public:
    explicit Win32FolderWatch(ChangeNotificationOwner notice) : notice_(std::move(notice)) {}

    bool takeChange() override {
        if (::WaitForSingleObject(notice_.get(), 0) != WAIT_OBJECT_0) return false;
        V3_CHECK(::FindNextChangeNotification(notice_.get()));
        return true;
    }

private:
    ChangeNotificationOwner notice_;
};

}  // namespace

std::unique_ptr<FolderWatch> Win32FileWatching::watchFolder(const Text& folder) {
    ChangeNotificationOwner notice(::FindFirstChangeNotificationW(toWide(folder).c_str(), FALSE, WATCHED_CHANGES));
    if (!notice) {
        // V3_CHECK reads a null result as failure; this call fails with INVALID_HANDLE_VALUE.
        logFailedCall(__FILE__, __LINE__, "FindFirstChangeNotificationW", ::GetLastError());
        return nullptr;
    }
    return std::make_unique<Win32FolderWatch>(std::move(notice));
}

}  // namespace v3::win32
