#pragma once
// A helper thread with a message queue of its own: the one way the Win32 layer runs work
// beside the user-interface thread. start() blocks until the thread has set itself up;
// stop() posts WM_QUIT and joins. Every step on the thread runs through guardCallback, so
// an exception there is logged and the loop goes on (a failed set-up ends the thread).
#include <windows.h>

#include <functional>
#include <thread>

namespace v3::win32 {

class MessageThread {
public:
    // What the thread does; each part runs on the thread.
    struct Work {
        std::function<bool()> begin;                // before the loop; false ends the thread at once
        std::function<void(const MSG&)> onMessage;  // each message but WM_QUIT; unset: DispatchMessageW
        std::function<void()> end;                  // after WM_QUIT, only when begin succeeded
    };

    MessageThread() = default;
    ~MessageThread();  // stop()
    MessageThread(const MessageThread&) = delete;
    MessageThread& operator=(const MessageThread&) = delete;

    // Starts the thread (`name` is what the log calls it) and waits for its begin. False when
    // the thread could not be had or its begin failed; the thread has ended by then. True at
    // once while it runs.
    bool start(const char* name, Work work);
    // Posts WM_QUIT to the thread and waits for its end; nothing while none runs.
    void stop();
    bool running() const noexcept { return threadId_ != 0; }
    DWORD threadId() const noexcept { return threadId_; }

private:
    std::thread thread_;
    DWORD threadId_ = 0;  // set and cleared by the starting thread only
};

}  // namespace v3::win32
