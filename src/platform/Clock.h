#pragma once
#include <cstdint>

namespace v3 {

struct LocalTime {
    int year = 1970;
    int month = 1;    // 1..12
    int day = 1;      // 1..31
    int weekday = 4;  // 0 Sunday .. 6 Saturday
    int hour = 0;     // 0..23
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual std::int64_t nowUtcSeconds() = 0;  // seconds since 1970-01-01 UTC
    virtual LocalTime localTime() = 0;
    virtual std::uint32_t tickMs() = 0;  // a millisecond tick that wraps, like timeGetTime
    // Waits; messages other programs send to our windows are served meanwhile, so that
    // they are not held up by the wait (posted ones wait for the message loop).
    virtual void sleepMs(std::uint32_t ms) = 0;
};

}  // namespace v3
