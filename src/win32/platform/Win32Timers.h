/*
 * Sets and stops timers for a given window through the system, keeping no state.
 */
#pragma once
#include "platform/Timers.h"

namespace v3::win32 {

class Win32Timers : public Timers {
public:
    bool setTimer(WindowHandle window, unsigned id, std::uint32_t intervalMs) override;
    void killTimer(WindowHandle window, unsigned id) override;
};

}  // namespace v3::win32
