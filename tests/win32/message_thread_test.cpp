// The helper-thread idiom: set-up, a guarded loop and stop, on a real thread and queue.
#include <windows.h>

#include <atomic>
#include <stdexcept>
#include <utility>

#include "TestMain.h"
#include "win32/MessageThread.h"

namespace v3::win32 {
namespace {

using wintest::waitUntil;

constexpr UINT kWork = WM_APP + 1;
constexpr UINT kThrow = WM_APP + 2;

// What the thread did, written on it and read here after a wait or a join.
struct Seen {
    std::atomic<DWORD> beganOn{0};
    std::atomic<DWORD> endedOn{0};
    std::atomic<int> handled{0};
};

MessageThread::Work recordingWork(Seen& seen) {
    MessageThread::Work work;
    work.begin = [&seen] {
        seen.beganOn = ::GetCurrentThreadId();
        return true;
    };
    work.onMessage = [&seen](const MSG& message) {
        if (message.message == kThrow) throw std::runtime_error("thrown by a message");
        if (message.message == kWork) ++seen.handled;
    };
    work.end = [&seen] { seen.endedOn = ::GetCurrentThreadId(); };
    return work;
}

V3_TEST(messageThreadServesItsQueueUntilStopped) {
    Seen seen;
    MessageThread thread;
    REQUIRE(thread.start("test thread", recordingWork(seen)));
    CHECK(thread.running());
    CHECK(seen.beganOn == thread.threadId());  // begin has run, on the new thread
    CHECK(thread.threadId() != ::GetCurrentThreadId());
    CHECK(thread.start("test thread", recordingWork(seen)));  // running: nothing more
    CHECK(::PostThreadMessageW(thread.threadId(), kWork, 0, 0));
    // A message whose handling throws is logged and the loop goes on.
    CHECK(::PostThreadMessageW(thread.threadId(), kThrow, 0, 0));
    CHECK(::PostThreadMessageW(thread.threadId(), kWork, 0, 0));
    CHECK(waitUntil([&] { return seen.handled == 2; }));
    const DWORD id = thread.threadId();
    thread.stop();
    CHECK(!thread.running());
    CHECK(seen.endedOn == id);  // end ran before stop came back
    thread.stop();              // stopped: nothing
    // It starts again after a stop.
    REQUIRE(thread.start("test thread", recordingWork(seen)));
    CHECK(thread.running());
}

V3_TEST(messageThreadWhoseBeginFailsEndsAtOnce) {
    struct Case {
        const char* what;
        bool throws;
    };
    for (const Case& failing : {Case{"begin returns false", false}, Case{"begin throws", true}}) {
        Seen seen;
        MessageThread::Work work = recordingWork(seen);
        const bool throws = failing.throws;
        work.begin = [throws]() -> bool {
            if (throws) throw std::runtime_error("thrown by begin");
            return false;
        };
        MessageThread thread;
        if (thread.start("test thread", std::move(work))) wintest::fail(failing.what, __FILE__, __LINE__);
        CHECK(!thread.running());
        CHECK(seen.endedOn == 0u);  // no end without a begin
    }
}

}  // namespace
}  // namespace v3::win32
