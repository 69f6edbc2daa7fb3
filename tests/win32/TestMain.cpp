/*
 * Runs the registered tests one after another on the main thread and turns the number of failed
 * checks into the exit code. Tests put themselves in the registry before main starts, and each
 * failed check raises one shared counter, which main compares before and after a test.
 */
#include "TestMain.h"

#include <algorithm>
#include <cstring>

namespace v3::wintest {

namespace {
int g_failures = 0;
}

std::vector<TestCase>& registry() {
    // A local static exists at first use, so registrars in other source files can add to it
    // whatever order static objects are built in.
    static std::vector<TestCase> tests;
    return tests;
}

void fail(const char* expression, const char* file, int line) {
    ++g_failures;
    std::printf("  FAILED %s:%d: %s\n", file, line, expression);
    std::fflush(stdout);
}

bool waitForMessage(const std::function<bool(const MSG&)>& seen, DWORD timeoutMs) {
    const ULONGLONG deadline = ::GetTickCount64() + timeoutMs;
    for (;;) {
        MSG message;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
            if (seen(message)) return true;
        }
        // The wait below is capped at 20 ms, so the queue and the deadline are looked at again
        // even when nothing arrives.
        const ULONGLONG now = ::GetTickCount64();
        if (now >= deadline) return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(std::min<ULONGLONG>(deadline - now, 20)),
                                    QS_ALLINPUT);
    }
}

bool waitUntil(const std::function<bool()>& condition, DWORD timeoutMs) {
    if (condition()) return true;
    // The condition is tested after each message and once more at the deadline; a change that
    // brings no message is noticed only then.
    return waitForMessage([&](const MSG&) { return condition(); }, timeoutMs) || condition();
}

}  // namespace v3::wintest

// Runs every test, or only those whose names are given as arguments.
int main(int argc, char** argv) {
    using namespace v3::wintest;
    int run = 0;
    for (const TestCase& test : registry()) {
        bool wanted = argc < 2;
        for (int i = 1; i < argc; ++i) wanted = wanted || std::strcmp(argv[i], test.name) == 0;
        if (!wanted) continue;
        const int failuresBefore = g_failures;
        std::printf("%s\n", test.name);
        std::fflush(stdout);
        test.run();
        std::printf("  %s\n", g_failures == failuresBefore ? "ok" : "FAILED");
        ++run;
    }
    std::printf("%d tests, %d failed checks\n", run, g_failures);
    // A run in which no name matched counts as failed, so a mistyped argument cannot pass.
    return g_failures == 0 && run > 0 ? 0 : 1;
}
