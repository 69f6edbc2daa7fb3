// Polling with a deadline: the driver never sleeps a fixed time to wait for a state.
#pragma once

#include <windows.h>

namespace v3drive {

constexpr DWORD pollIntervalMs = 20;

// Calls `probe` every `intervalMs` until it returns something truthy or `timeoutMs` has
// passed; returns the last result. A timeout of 0 probes once.
template <typename Probe>
auto pollFor(long long timeoutMs, Probe&& probe, DWORD intervalMs = pollIntervalMs) -> decltype(probe()) {
    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(timeoutMs < 0 ? 0 : timeoutMs);
    for (;;) {
        auto result = probe();
        if (result || GetTickCount64() >= deadline) return result;
        Sleep(intervalMs);
    }
}

// The time since it was made, from the performance counter: for the latency figures.
class Stopwatch {
public:
    Stopwatch() {
        QueryPerformanceFrequency(&frequency_);
        QueryPerformanceCounter(&start_);
    }
    double milliseconds() const {
        LARGE_INTEGER now;
        QueryPerformanceCounter(&now);
        return static_cast<double>(now.QuadPart - start_.QuadPart) * 1000.0 / static_cast<double>(frequency_.QuadPart);
    }

private:
    LARGE_INTEGER frequency_;
    LARGE_INTEGER start_;
};

}  // namespace v3drive
