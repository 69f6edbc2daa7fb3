#pragma once
// A minimal test runner for programs that run inside Wine, where no test framework is
// built: named test functions, CHECK macros that count failures, and message polling.
#include <windows.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace v3::wintest {

struct TestCase {
    const char* name;
    void (*run)();
};

std::vector<TestCase>& registry();

struct Registrar {
    Registrar(const char* name, void (*run)()) { registry().push_back({name, run}); }
};

// Counts a failed check and prints where it happened.
void fail(const char* expression, const char* file, int line);

// Pumps the thread's messages until `seen` accepts one or `timeoutMs` has passed. Every
// message taken is also dispatched, so window procedures see theirs.
bool waitForMessage(const std::function<bool(const MSG&)>& seen, DWORD timeoutMs = 3000);

// Pumps messages until `condition` holds or `timeoutMs` has passed.
bool waitUntil(const std::function<bool()>& condition, DWORD timeoutMs = 3000);

}  // namespace v3::wintest

#define V3_TEST(name)                                                     \
    static void name();                                                   \
    static const ::v3::wintest::Registrar name##_registrar(#name, &name); \
    static void name()

#define CHECK(expression) ((expression) ? (void)0 : ::v3::wintest::fail(#expression, __FILE__, __LINE__))

// Stops the test function at a failed precondition.
#define REQUIRE(expression)                                       \
    do {                                                          \
        if (!(expression)) {                                      \
            ::v3::wintest::fail(#expression, __FILE__, __LINE__); \
            return;                                               \
        }                                                         \
    } while (false)
