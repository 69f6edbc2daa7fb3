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
    return {time.wYear, time.wMonth, time.wDay, time.wDayOfWeek, time.wHour, time.wMinute, time.wSecond,
            time.wMilliseconds};
}

std::uint32_t Win32Clock::tickMs() { return static_cast<std::uint32_t>(::GetTickCount64()); }

void Win32Clock::sleepMs(std::uint32_t ms) { ::Sleep(ms); }

}  // namespace v3::win32
