#include "win32/MessageThread.h"

#include <future>
#include <system_error>
#include <utility>

#include "win32/CallbackGuard.h"
#include "win32/Check.h"

namespace v3::win32 {

namespace {

// The thread's body: tells its id (0 when begin failed) and serves messages until WM_QUIT.
void runMessageThread(const char* name, MessageThread::Work work, std::promise<DWORD>& started) {
    MSG message;
    ::PeekMessageW(&message, nullptr, WM_USER, WM_USER, PM_NOREMOVE);  // the queue exists before WM_QUIT can come
    if (!guardCallback(name, false, [&] { return !work.begin || work.begin(); })) {
        started.set_value(0);
        return;
    }
    started.set_value(::GetCurrentThreadId());
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        guardCallback(name, 0, [&] {
            if (work.onMessage) work.onMessage(message);
            else ::DispatchMessageW(&message);
            return 0;
        });
    }
    if (!work.end) return;
    guardCallback(name, 0, [&] {
        work.end();
        return 0;
    });
}

}  // namespace

MessageThread::~MessageThread() { stop(); }

bool MessageThread::start(const char* name, Work work) {
    if (running()) return true;
    std::promise<DWORD> started;
    std::future<DWORD> startedId = started.get_future();
    try {
        thread_ = std::thread(runMessageThread, name, std::move(work), std::ref(started));
    } catch (const std::system_error&) {
        return false;
    }
    threadId_ = startedId.get();
    if (threadId_ == 0) thread_.join();
    return running();
}

void MessageThread::stop() {
    if (!running()) return;
    V3_CHECK(::PostThreadMessageW(threadId_, WM_QUIT, 0, 0));
    thread_.join();
    threadId_ = 0;
}

}  // namespace v3::win32
