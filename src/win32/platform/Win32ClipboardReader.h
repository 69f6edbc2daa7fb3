#pragma once
// Reads every clipboard change on a thread of its own the moment it comes, so that a
// burst of copies is read copy by copy even while the user-interface thread is busy for
// a moment (opening the popup, recording). The user-interface thread is told by a posted
// message of the program's own and takes the changes read meanwhile.
#include <windows.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/Clipboard.h"
#include "win32/MessageThread.h"

namespace v3::win32 {

class ClipboardReader {
public:
    ClipboardReader() = default;
    ~ClipboardReader();  // stops the thread
    ClipboardReader(const ClipboardReader&) = delete;
    ClipboardReader& operator=(const ClipboardReader&) = delete;

    // Starts the reader thread, which posts `notifyMessage` to `notify` after each change read.
    bool start(HWND notify, UINT notifyMessage, std::uint32_t openDelayMs);
    // Called by the user-interface thread with the sequence number of each of its own writes,
    // while the clipboard is still open for it, and once more after it closed it: the reader
    // leaves that content alone, and in between waits to know which number is ours.
    void noteOwnWrite(std::uint32_t sequence);
    void endOwnWrite(std::uint32_t sequence);
    std::vector<ClipboardChange> take();

private:
    // On the reader thread: its message-only window, listening to the clipboard.
    bool listen();
    void readChange();
    // Hands a change to the user-interface thread and tells it.
    void pushChange(ClipboardChange change);
    bool isOwnWrite(std::uint32_t sequence) const;

    // Set by the user-interface thread before the reader thread starts, read by it after.
    HWND notify_ = nullptr;
    UINT notifyMessage_ = 0;
    std::uint32_t openDelayMs_ = 0;
    HWND window_ = nullptr;  // the reader thread's own, which opens the clipboard
    // Written by the reader thread, taken by the user-interface thread, under mutex_.
    std::mutex mutex_;
    std::vector<ClipboardChange> changes_;
    // Noted by the user-interface thread, looked at by the reader thread.
    std::array<std::atomic<std::uint32_t>, 8> ownWrites_{};
    std::atomic<std::size_t> nextOwnWrite_{0};
    std::atomic<bool> ownWriteOpen_{false};
    MessageThread thread_;  // last: stops before the members it uses go
};

}  // namespace v3::win32
