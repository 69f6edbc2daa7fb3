#pragma once
// One icon in the notification area, owned: added by add(), removed by remove() or
// by the destructor. Changes fall back to adding the icon again, for the case that
// the shell lost it (Explorer restarted).
#include <windows.h>
#include <shellapi.h>

#include "base/Text.h"

namespace v3::win32 {

class NotifyIcon {
public:
    NotifyIcon() = default;
    ~NotifyIcon() { remove(); }
    NotifyIcon(const NotifyIcon&) = delete;
    NotifyIcon& operator=(const NotifyIcon&) = delete;

    // NIM_ADD with the owner window, icon id, callback message, icon and tip.
    bool add(HWND owner, UINT id, UINT callbackMessage, HICON icon, const Text& tip) noexcept;
    bool setIcon(HICON icon) noexcept;
    // The tip, cut to what the record holds (127 characters).
    bool setTip(const Text& tip) noexcept;
    // The icon as it is now, with its current image and tip, added once more: for a shell
    // that restarted and lost every icon. False before the first add.
    bool addAgain() noexcept;
    // NIM_DELETE; harmless when the icon is not there.
    void remove() noexcept;
    bool isAdded() const noexcept { return added_; }

private:
    bool modifyOrAdd() noexcept;
    // NIM_ADD of the record as it is.
    bool addToShell() noexcept;

    NOTIFYICONDATAW data_{};
    bool added_ = false;
};

}  // namespace v3::win32
