// Polling with a deadline: the driver never sleeps a fixed time to wait for a state.
#pragma once

#include <windows.h>

namespace v3drive {

constexpr DWORD pollIntervalMs = 20;

// Calls `probe` every 20 ms until it returns something truthy or `timeoutMs` has passed;
// returns the last result. A timeout of 0 probes once.
template <typename Probe>
auto pollFor(long long timeoutMs, Probe&& probe) -> decltype(probe()) {
    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(timeoutMs < 0 ? 0 : timeoutMs);
    for (;;) {
        auto result = probe();
        if (result || GetTickCount64() >= deadline) return result;
        Sleep(pollIntervalMs);
    }
}

}  // namespace v3drive
