#include "win32/platform/Win32Clock.h"

#include <windows.h>

namespace v3::win32 {

std::int64_t Win32Clock::nowUtcSeconds() {
    // FILETIME counts 100 ns steps since 1601-01-01.
    constexpr std::int64_t kUnixEpochInFileTime = 116444736000000000LL;
    constexpr std::int64_t kStepsPerSecond = 10000000LL;
    FILETIME now{};
    ::GetSystemTimeAsFileTime(&now);
    const std::int64_t steps =
        static_cast<std::int64_t>((static_cast<std::uint64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime);
    return (steps - kUnixEpochInFileTime) / kStepsPerSecond;
}

LocalTime Win32Clock::localTime() {
    SYSTEMTIME time{};
    ::GetLocalTime(&time);
    return {time.wYear, time.wMonth,  time.wDay,    time.wDayOfWeek,
            time.wHour, time.wMinute, time.wSecond, time.wMilliseconds};
}

std::uint32_t Win32Clock::tickMs() { return static_cast<std::uint32_t>(::GetTickCount64()); }

// Other programs' messages sent to our windows are answered while we wait: a program
// activated by us (the paste target) may wait on such a message before it takes its
// input, so a plain Sleep would hold it up for the whole wait. Posted messages and input
// stay queued until the waiting step is over.
void Win32Clock::sleepMs(std::uint32_t ms) {
    const ULONGLONG deadline = ::GetTickCount64() + ms;
    for (;;) {
        MSG message;
        ::PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        const ULONGLONG now = ::GetTickCount64();
        if (now >= deadline) return;
        ::MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(deadline - now), QS_SENDMESSAGE, 0);
    }
}

}  // namespace v3::win32
