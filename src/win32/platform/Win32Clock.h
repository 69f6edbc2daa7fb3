/*
 * Reads UTC seconds, local time and wrapping 32-bit ticks, and waits, keeping no state.
 */
#pragma once
#include "platform/Clock.h"

namespace v3::win32 {

class Win32Clock : public Clock {
public:
    std::int64_t nowUtcSeconds() override;
    LocalTime localTime() override;
    std::uint32_t tickMs() override;
    void sleepMs(std::uint32_t ms) override;
};

}  // namespace v3::win32
